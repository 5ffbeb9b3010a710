/*
 * Switches off the shadows of a ship's model while it is far from the captain's ship, checking
 * four times a second on unscaled time. Configure records what each renderer had set for itself,
 * and ApplyShadows restores exactly that when the ship is near again.
 */
#include "world/ShipRenderDistanceOptimizer.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Renderer.h"
#include "world/PlayerShip.h"

#include <utility>

namespace Galeborne::World {

namespace {

constexpr float CheckInterval = 0.25f;

}

ShipRenderDistanceOptimizer* ShipRenderDistanceOptimizer::Ensure(Entity& owner, Entity* visualRoot) {
    if (Engine::IsHeadless()) return nullptr;
    auto& optimizer = owner.Ensure<ShipRenderDistanceOptimizer>();
    optimizer.Configure(visualRoot ? *visualRoot : owner);
    return &optimizer;
}

bool ShipRenderDistanceOptimizer::ShouldUseFullShadows(Vec3 observerPosition, Vec3 targetPosition) {
    return Math::SquaredFlatDistance(observerPosition, targetPosition) <= FullShadowDistance * FullShadowDistance;
}

void ShipRenderDistanceOptimizer::Configure(Entity& visualRoot) {
    // Shadows that this component has switched off must not be taken for a renderer's own setting.
    ApplyShadows(true);
    originals.clear();
    for (Renderer* renderer : visualRoot.GetAllInChildren<Renderer>(Inactive::Include))
        originals.push_back({renderer, renderer->CastsShadows, renderer->ReceivesShadows});
    // Makes the next frame check at once, since the new model starts with full shadows whatever
    // its distance.
    nextUpdate = 0;
}

void ShipRenderDistanceOptimizer::OnFrame() {
    if (Clock::UnscaledTime() < nextUpdate) return;
    nextUpdate = Clock::UnscaledTime() + CheckInterval;
    if (const Entity* observer = FindPlayerShip())
        ApplyShadows(ShouldUseFullShadows(observer->Position(), Owner().Position()));
}

void ShipRenderDistanceOptimizer::ApplyShadows(bool full) {
    // The exchange stores the new state and hands back the old, so the renderers are touched only
    // when it changes.
    if (std::exchange(fullShadows, full) == full) return;
    for (const Original& original : originals) {
        // A recorded renderer can be gone by now, as when its model was replaced.
        if (!original.renderer) continue;
        original.renderer->CastsShadows = full && original.casts;
        original.renderer->ReceivesShadows = full && original.receives;
    }
}

}
