#pragma once

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

#include <optional>
#include <vector>

/// Questions to the scene's colliders. Nothing is simulated.
namespace Galeborne::Physics {

enum class Triggers { Include, Ignore };

std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = Math::Infinity, LayerMask layers = AllLayers,
                              Triggers triggers = Triggers::Include);
/// Nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = Math::Infinity, LayerMask layers = AllLayers,
                               Triggers triggers = Triggers::Include);
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layers = AllLayers,
                                     Triggers triggers = Triggers::Include);
/// Whether `OverlapSphere` would find any, without listing them.
bool Overlaps(Vec3 center, float radius, LayerMask layers = AllLayers, Triggers triggers = Triggers::Include);
/// Whether the collider reaches into the sphere, active or not.
bool Touches(const Collider& collider, Vec3 center, float radius);

}
