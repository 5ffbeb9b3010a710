#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Galeborne {

/// Whether a look-up also returns what is on deactivated entities.
enum class Inactive { Skip, Include };

/// One bit for each of the 32 layers.
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

/// A named object of the scene: a transform in a hierarchy, and components. `Scene::Create` makes one.
class Entity final : public Object {
public:
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Counts up in the order of creation and is never used twice.
    int Id() const { return id; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool IsActiveSelf() const { return activeSelf; }
    /// Itself and all its parents are active.
    bool IsActive() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// With its children, at the end of the frame; until then it stays usable.
    void Destroy();
    void DestroyAfter(double gameSeconds);
    /// Runs the callbacks and nulls the handles now. The memory still lasts to the end of the frame.
    void DestroyNow();
    /// Destroyed, or going to be at the end of this frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    /// A deep copy with the same local pose, and those components that copy themselves.
    Entity& Clone(Entity* newParent = nullptr) const;

    Entity* Parent() const { return parent; }
    Entity& Root();
    /// Keeps the local pose.
    void SetParent(Entity* newParent);
    void SetParentKeepingWorldPose(Entity* newParent);
    /// A copy, so the hierarchy may change while it is walked.
    std::vector<Entity*> Children() const { return children; }
    /// Itself and everything below it, depth first, inactive ones too.
    std::vector<Entity*> Descendants();
    /// A direct child by name, or a deeper one by a path with slashes.
    Entity* FindChild(std::string_view path) const;
    Entity* FindDescendant(std::string_view descendantName);
    /// True for the entity itself too.
    bool IsWithin(const Entity& ancestor) const;

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 value);
    void SetLocalRotation(Quat value);
    void SetLocalScale(Vec3 value);

    Vec3 Position() const { return parent ? Vec3(WorldMatrix()[3]) : localPosition; }
    Quat Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }
    /// The product of the scales above it; exact unless a parent is both turned and stretched.
    Vec3 WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }
    void SetPosition(Vec3 value);
    void SetRotation(Quat value);
    void SetPose(Vec3 position, Quat rotation);

    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const;
    Vec3 ToLocal(Vec3 worldPoint) const;

    /// Runs the component's `OnCreate` and `OnEnable` before it returns.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        const auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return *component;
    }
    /// The first component that is a `T`, enabled or not.
    template <class T>
    T* Get() const {
        for (const auto& component : components)
            if (T* found = As<T>(*component)) return found;
        return nullptr;
    }
    template <class T>
    T& Ensure() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }
    /// On itself, or else on the nearest parent that has one.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }
    /// On itself or below it, depth first.
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        const auto all = GetAllInChildren<T>(inactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<T*> all;
        CollectBelow(all, inactive);
        return all;
    }

private:
    friend class Component;
    friend class Scene;

    Entity(std::string name, int id) : name(std::move(name)), id(id) {}

    /// `dynamic_cast<T*>`, worked out once for each concrete type of component: the same type always lies at the same
    /// place within it. A cast that fails compares type names at every level of the hierarchy, and a look-up makes one
    /// for nearly every component it passes.
    template <class T>
    static T* As(Component& component) {
        static std::unordered_map<const std::type_info*, std::optional<std::intptr_t>> offsets;
        const auto at = [](const auto* pointer) { return reinterpret_cast<std::intptr_t>(pointer); };
        const auto [known, fresh] = offsets.try_emplace(&typeid(component));
        if (fresh)
            if (T* cast = dynamic_cast<T*>(&component)) known->second = at(cast) - at(&component);
        return known->second ? reinterpret_cast<T*>(at(&component) + *known->second) : nullptr;
    }

    template <class T>
    void CollectBelow(std::vector<T*>& all, Inactive inactive) const {
        for (const auto& component : components)
            if (T* found = As<T>(*component)) all.push_back(found);
        for (const Entity* child : children)
            if (child->activeSelf || inactive == Inactive::Include) child->CollectBelow(all, inactive);
    }

    void Attach(const std::shared_ptr<Component>& component);
    void RefreshActive();
    void InvalidateMatrix();

    std::string name;
    int id;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool ending = false;

    Entity* parent = nullptr;
    std::vector<Entity*> children;
    std::vector<std::shared_ptr<Component>> components;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1};
    mutable Mat4 worldMatrix;
    mutable bool matrixStale = true;
};

}
