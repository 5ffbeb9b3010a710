/*
 * Answers ray and sphere queries by going through the scene's colliders one by one, without a
 * spatial index. The queries first filter by activity, layer and trigger, then leave the geometry
 * to the collider's own shape. Touches alone skips the filter.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"

namespace Galeborne::Physics {
namespace {

bool IsCandidate(const Collider& collider, LayerMask layers, Triggers triggers) {
    return collider.IsActive() && (layers & LayerBit(collider.Owner().Layer())) &&
           !(collider.isTrigger && triggers == Triggers::Ignore);
}

std::vector<Collider*> Candidates(LayerMask layers, Triggers triggers) {
    auto colliders = Scene::All<Collider>();
    std::erase_if(colliders, [&](const Collider* collider) { return !IsCandidate(*collider, layers, triggers); });
    return colliders;
}

}

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    const auto hits = RaycastAll(ray, maxDistance, layers, triggers);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, Triggers triggers) {
    // Intersect needs a direction of length 1, which also makes the hit distances comparable with
    // `maxDistance`.
    const Ray unit{ray.origin, Math::Normalized(ray.direction)};
    std::vector<RayHit> hits;
    for (Collider* collider : Candidates(layers, triggers))
        if (const auto hit = collider->Intersect(unit); hit && hit->distance <= maxDistance) hits.push_back(*hit);
    // Hits at equal distance keep the order in which the scene listed them.
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers, Triggers triggers) {
    auto colliders = Candidates(layers, triggers);
    std::erase_if(colliders, [&](const Collider* c) { return !Touches(*c, center, radius); });
    return colliders;
}

bool Touches(const Collider& collider, Vec3 center, float radius) {
    // Contact at exactly `radius` counts, and a centre inside the collider is at distance 0.
    return glm::distance(collider.ClosestPoint(center), center) <= radius;
}

bool Overlaps(Vec3 center, float radius, LayerMask layers, Triggers triggers) {
    // Stops at the first match. It must apply the same two tests as OverlapSphere, or their
    // answers would part.
    return std::ranges::any_of(Scene::Each<Collider>(), [&](const Collider* c) {
        return IsCandidate(*c, layers, triggers) && Touches(*c, center, radius);
    });
}

}
