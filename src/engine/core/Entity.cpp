/*
 * Keeps an entity's place in the hierarchy and what follows from it: activity, world transform and
 * lifetime. Changes flow downwards: `RefreshActive` carries activity to components and children,
 * and `InvalidateMatrix` marks matrices stale, which `WorldMatrix` rebuilds on demand by asking
 * its parent. Parent and child are linked by raw pointers on both sides, so the two ends must
 * change together, as in `SetParent`. `Destroy` hands the entity to the scene for the end of the
 * frame, while `DestroyNow` takes it apart at once, parts first.
 */
#include "engine/core/Entity.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Galeborne {
namespace {

// Holds a handle because the entity may be destroyed during the delay; the test then skips it.
Task<> DestroyLater(Handle<Entity> entity, double gameSeconds) {
    co_await Delay::GameSeconds(gameSeconds);
    if (entity) entity->Destroy();
}

/// Builds the whole hierarchy first, so that a copied component finds its children when it is created.
Entity& CloneHierarchy(const Entity& source, Entity* parent, std::vector<std::pair<const Entity*, Entity*>>& pairs) {
    const std::vector<Entity*> children = source.Children();
    Entity& copy = Scene::Create(source.Name(), parent);
    copy.SetLayer(source.Layer());
    copy.SetActive(source.IsActiveSelf());
    copy.SetLocalPosition(source.LocalPosition());
    copy.SetLocalRotation(source.LocalRotation());
    copy.SetLocalScale(source.LocalScale());
    pairs.emplace_back(&source, &copy);
    for (const Entity* child : children) CloneHierarchy(*child, &copy, pairs);
    return copy;
}

}

void Entity::SetActive(bool value) {
    activeSelf = value;
    RefreshActive();
}

void Entity::RefreshActive() {
    const bool active = activeSelf && IsAlive() && (!parent || parent->activeInHierarchy);
    // An unchanged entity ends the walk: a child switched off by itself stays as it is when its
    // parent is switched off too.
    if (std::exchange(activeInHierarchy, active) == active) return;
    // Walks a copy, since the callbacks may add or remove components.
    for (const auto& component : std::vector(components)) component->RefreshActive();
    for (Entity* child : Children()) child->RefreshActive();
}

void Entity::Destroy() {
    if (!std::exchange(destroyRequested, true)) Scene::DestroyAtFrameEnd(*this);
}

void Entity::DestroyAfter(double gameSeconds) {
    DestroyLater(this, gameSeconds);
}

void Entity::DestroyNow() {
    if (std::exchange(ending, true)) return;
    destroyRequested = true;
    // A callback may add components or children while this runs.
    const auto outlives = [](const auto& part) { return !part->ending; };
    // Tests `ending` rather than emptiness: a component whose `OnDestroy` called this is still in
    // the list until it returns, and waiting for it would never end.
    while (std::ranges::any_of(components, outlives) || std::ranges::any_of(children, outlives)) {
        for (const auto& component : std::vector(components)) component->DestroyNow();
        for (Entity* child : Children()) child->DestroyNow();
    }
    // Children left here are still being destroyed further up the call stack; they must not keep a
    // pointer to this entity.
    for (Entity* child : std::exchange(children, {})) child->parent = nullptr;
    // Comes before `EndLife`, because `SetParent` ignores an entity that is not alive and the
    // parent would keep its pointer.
    SetParentKeepingWorldPose(nullptr);
    // Leaving an inactive parent may just have turned this on.
    activeInHierarchy = false;
    EndLife();
    Scene::NoteDestroyed();
}

Entity& Entity::Clone(Entity* newParent) const {
    std::vector<std::pair<const Entity*, Entity*>> pairs;
    Entity& root = CloneHierarchy(*this, nullptr, pairs);
    // Done before components are attached, so that `OnCreate` and `OnEnable` meet the final parent
    // and activity.
    root.SetParent(newParent);
    for (const auto& [source, copy] : pairs)
        for (const auto& component : std::vector(source->components))
            if (const auto twin = component->Copy()) copy->Attach(twin);
    return root;
}

void Entity::Attach(const std::shared_ptr<Component>& component) {
    if (!IsAlive()) throw std::logic_error("a component was added to the destroyed entity " + name);
    // Entity and component now own each other; `Component::DestroyNow` breaks the cycle by erasing
    // the component from the list.
    component->owner = std::static_pointer_cast<Entity>(shared_from_this());
    components.push_back(component);
    Scene::Register(component);
    Log::Guard([&] { component->OnCreate(); });
    component->RefreshActive();
}

Entity& Entity::Root() {
    return parent ? parent->Root() : *this;
}

void Entity::SetParent(Entity* newParent) {
    if (newParent == parent || !IsAlive()) return;
    // `IsWithin` includes the entity itself, so this refuses self-parenting as well as loops.
    if (newParent && (!newParent->IsAlive() || newParent->IsWithin(*this)))
        throw std::logic_error(newParent->name + " cannot be the parent of " + name);
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    InvalidateMatrix();
    RefreshActive();
}

void Entity::SetParentKeepingWorldPose(Entity* newParent) {
    // Read before the move, since all three are computed through the current parent.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    SetParent(newParent);
    SetPose(position, rotation);
    SetLocalScale(parent ? scale / parent->WorldScale() : scale);
}

std::vector<Entity*> Entity::Descendants() {
    std::vector<Entity*> all{this};
    for (Entity* child : children) std::ranges::copy(child->Descendants(), std::back_inserter(all));
    return all;
}

Entity* Entity::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Entity* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // When the rest of the path fails here, a later sibling of the same name is tried.
        if (Entity* found = slash == path.npos ? child : child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Entity* Entity::FindDescendant(std::string_view descendantName) {
    if (name == descendantName) return this;
    for (Entity* child : children)
        if (Entity* found = child->FindDescendant(descendantName)) return found;
    return nullptr;
}

bool Entity::IsWithin(const Entity& ancestor) const {
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

void Entity::SetLocalPosition(Vec3 value) {
    localPosition = value;
    InvalidateMatrix();
}

void Entity::SetLocalRotation(Quat value) {
    localRotation = value;
    InvalidateMatrix();
}

void Entity::SetLocalScale(Vec3 value) {
    localScale = value;
    InvalidateMatrix();
}

void Entity::SetPosition(Vec3 value) {
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

void Entity::SetRotation(Quat value) {
    // The conjugate undoes the parent's rotation only for unit quaternions.
    SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * value : value);
}

void Entity::SetPose(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

const Mat4& Entity::WorldMatrix() const {
    if (std::exchange(matrixStale, false)) {
        worldMatrix = Math::Compose(localPosition, localRotation, localScale);
        if (parent) worldMatrix = parent->WorldMatrix() * worldMatrix;
    }
    return worldMatrix;
}

Vec3 Entity::ToWorld(Vec3 localPoint) const {
    return WorldMatrix() * Vec4(localPoint, 1);
}

Vec3 Entity::ToLocal(Vec3 worldPoint) const {
    return glm::inverse(WorldMatrix()) * Vec4(worldPoint, 1);
}

void Entity::InvalidateMatrix() {
    // Below a stale entity everything is stale already, because `WorldMatrix` refreshes the
    // parents along with the child. The walk can therefore stop here, and repeated moves cost
    // little.
    if (std::exchange(matrixStale, true)) return;
    for (Entity* child : children) child->InvalidateMatrix();
}

}
