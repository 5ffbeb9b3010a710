/*
 * Shows another captain's ship from the snapshots reported for him. Initialize builds a plain cube
 * hull with a health bar and puts the ship straight at its first pose. Later calls of Apply store
 * a new target pose and refresh health and bar, and OnFrame moves the ship a part of the way to
 * that target each frame.
 */
#include "online/session/RemotePlayerProxy.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "social/PlayerGroup.h"
#include "ui/hud/WorldHealthBar.h"

namespace Galeborne::Online {

namespace {
constexpr Vec3 HullSize{2.2f, 0.55f, 4.5f};
constexpr Color HullColor{0.42f, 0.18f, 0.07f};
constexpr Color HealthColor{0.85f, 0.1f, 0.08f};
}

void RemotePlayerProxy::Initialize(const NetworkPlayerSnapshot& snapshot) {
    playerId = snapshot.PlayerId;
    nickname = snapshot.Nickname;
    groupMember = Social::PlayerGroup::IsMember(playerId);
    health = &Owner().Ensure<Combat::Damageable>();
    // Health is configured before the ship is built because the bar is bound to it; Apply comes
    // last, when both are there to be updated.
    health->Configure(snapshot.MaximumHealth, Combat::CombatFaction::Player);
    // A rank below 1 is shown as [R1]. The label is made only here, so later snapshots change
    // neither the rank nor the name on it.
    BuildTemporaryShip(fmt::format("[R{}] {}", std::max(1, snapshot.BattleRank), nickname));
    Apply(snapshot, true);
}

void RemotePlayerProxy::BuildTemporaryShip(const std::string& displayName) {
    Entity& hull = Primitives::Create(Primitive::Cube, "TemporaryRemoteShipModel", &Owner());
    hull.SetLocalScale(HullSize);
    hull.Get<Renderer>()->Tint = HullColor;
    hull.Add<BoxCollider>();

    worldBar = &Scene::Create("RemoteHealthBar", &Owner()).Add<UI::WorldHealthBar>();
    worldBar->Configure(health, HealthColor);
    worldBar->SetDisplayName(displayName);
}

void RemotePlayerProxy::Apply(const NetworkPlayerSnapshot& snapshot, bool immediate) {
    mapId = snapshot.MapId;
    // This is the local time of arrival, not a time taken from the snapshot.
    lastSeenAt = Clock::UnscaledTime();
    newCaptain = snapshot.NewCaptain;
    targetPosition = snapshot.Position;
    targetRotation = snapshot.Rotation;
    if (health) health->SynchronizeHealth(snapshot.MaximumHealth, snapshot.NormalizedHealth);
    if (worldBar) {
        worldBar->SetRankLevel(snapshot.Level);
        worldBar->SetNewCaptain(newCaptain);
    }
    if (immediate) Owner().SetPose(targetPosition, targetRotation);
}

float RemotePlayerProxy::NormalizedHealth() const {
    return health ? health->NormalizedHealth() : 0;
}

void RemotePlayerProxy::OnFrame() {
    // The exponential makes the glide independent of the frame rate. At 60 frames a second each
    // frame closes about 12.5% of the gap, at 30 about 23.4%, which is what two of the shorter
    // frames add up to.
    const float blend = 1 - std::exp(-InterpolationSpeed * Clock::UnscaledDeltaTime());
    Owner().SetPose(Math::Lerp(Owner().Position(), targetPosition, blend),
                    Math::Slerp(Owner().Rotation(), targetRotation, blend));
}

}
