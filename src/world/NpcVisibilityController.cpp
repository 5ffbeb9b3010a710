/*
 * Switches a local ship's renderers and colliders on or off by whether the captain can see it,
 * five times a second, while the radar query works out sight afresh for the position it is given.
 */
#include "world/NpcVisibilityController.h"

#include "engine/core/Clock.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "world/NpcShipController.h"
#include "world/PlayerShip.h"
#include "world/rules/SightRangeSystem.h"

namespace Galeborne::World {

namespace {
constexpr float CheckSeconds = 0.2f;
}

bool NpcVisibilityController::IsVisibleOnRadar(const NpcShipController* target, Vec3 observerPosition) {
    return target && SightRangeSystem::IsWithinSight(observerPosition, target->Owner().Position());
}

void NpcVisibilityController::OnFrame() {
    const Entity* captain = FindPlayerShip();
    if (!captain || Clock::Time() < nextCheck) return;
    nextCheck = Clock::Time() + CheckSeconds;

    // Applied at every check, since a respawn and a clone bring their own idea of what is shown.
    visible = SightRangeSystem::IsWithinSight(captain, &Owner());
    const auto* npc = Owner().Get<NpcShipController>();
    // A sunk ship in sight keeps its renderers enabled but loses its colliders, so nothing can
    // collide with the spot where it went down.
    const bool solid = visible && !(npc && npc->IsSunk());
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>(Inactive::Include)) renderer->SetEnabled(visible);
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(solid);
}

}
