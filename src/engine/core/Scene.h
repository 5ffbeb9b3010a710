#pragma once

#include "engine/core/Entity.h"

#include <functional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne {

/// Owns every entity. There is one scene, and it lasts as long as the engine.
/// A pointer to an entity or component is good until the end of the frame; keep a `Handle` for longer.
class Scene {
public:
    static Entity& Create(std::string name, Entity* parent = nullptr);
    /// The oldest active entity of that name.
    static Entity* Find(std::string_view name);

    /// Every component that is a `T`, enabled or not, in the order of creation. Costs only what it returns.
    template <class T>
    static std::vector<T*> All(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        for (Component* component : IndexOf<T>())
            if (Matches(*component, inactive)) all.push_back(static_cast<T*>(component));
        return all;
    }
    /// The same as `All`, walked in place, for a caller that only looks at each: what is added meanwhile is not
    /// visited, and what is destroyed or switched off meanwhile is passed over.
    template <class T>
    static auto Each(Inactive inactive = Inactive::Skip) {
        // By position, because the index grows when a component of that type is added.
        const std::vector<Component*>& index = IndexOf<T>();
        return std::views::iota(std::size_t{0}, index.size()) |
               std::views::transform([&index](std::size_t i) { return index[i]; }) |
               std::views::filter([inactive](const Component* c) { return Matches(*c, inactive); }) |
               std::views::transform([](Component* c) { return static_cast<T*>(c); });
    }
    template <class T>
    static T* First(Inactive inactive = Inactive::Skip) {
        for (Component* component : IndexOf<T>())
            if (Matches(*component, inactive)) return static_cast<T*>(component);
        return nullptr;
    }
    /// For start-up hooks: the one `T` there is, created on an entity of that name when there is none.
    template <class T>
    static T& EnsureService(std::string entityName) {
        T* existing = First<T>(Inactive::Include);
        return existing ? *existing : Create(std::move(entityName)).Add<T>();
    }

    /// A template is a recipe for an entity, known by its resource path.
    static void RegisterTemplate(std::string path, std::function<void(Entity&)> build);
    static bool HasTemplate(std::string_view path);
    /// Null for an unknown path. The entity has its pose, and the path's last piece as its name, before it is built.
    static Entity* Instantiate(std::string_view path, Vec3 position = {}, Quat rotation = {});

    /// The active, started components that draw GUI, in the order of creation.
    static std::vector<Component*> GuiComponents();
    /// Runs one component's GUI callback, if it is still active; an exception is logged.
    static void RunGui(Component& component);
    static void NotifyFocus(bool focused);
    /// What `NotifyFocus` last said; true until then.
    static bool HasFocus();
    static void NotifyPause(bool paused);

private:
    friend class Component;
    friend class Engine;
    friend class Entity;

    using TypeTest = bool (*)(Component&);

    template <class T>
    static const std::vector<Component*>& IndexOf() {
        static const auto& index = CreateIndex([](Component& c) { return Entity::As<T>(c) != nullptr; });
        return index;
    }
    static const std::vector<Component*>& CreateIndex(TypeTest test);
    static bool Matches(const Component& component, Inactive inactive) {
        return component.IsAlive() && (inactive == Inactive::Include || component.Owner().IsActive());
    }

    static void Register(const std::shared_ptr<Component>& component);
    static void DestroyAtFrameEnd(Entity& entity);
    static void DestroyAtFrameEnd(Component& component);
    static void NoteDestroyed();

    static void RunStarts();
    static void RunFrame();
    static void RunLateFrame();
    static void EndFrame();
    static void NotifyQuit();
    static void Clear();
};

}
