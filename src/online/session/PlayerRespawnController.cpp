/*
 * Takes a sunk ship out of play and brings it back along one of two paths. A local death runs from
 * OnDied through a countdown to RespawnLocally, which moves, revives and protects the ship. A
 * networked one runs from BeginNetworkRespawn to CompleteNetworkRespawn, once the avatar is no
 * longer sunk or is gone. Both paths share diedAt, the panel and the pair HideShip and ShowShip. A
 * local respawn starts two protections with clocks of their own, and firing gives up both.
 */
#include "online/session/PlayerRespawnController.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Renderer.h"
#include "engine/gui/Gui.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "presentation/ShipSinkingEffect.h"
#include "presentation/ShipWakeEffect.h"
#include "ui/shell/RespawnPanelView.h"
#include "ui/shell/ResponsiveHud.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::Online {

namespace {

constexpr int PanelDepth = -12100;
constexpr float LeastDistanceFromWreck = 25;
constexpr float FarSideDistance = 45;
/// A ship repaired to this much health is fair game again.
constexpr float ProtectedBelowHealth = 0.5f;

// A moment that has passed gives 0, and so does an end time of 0, which stands for "not set".
float SecondsUntil(float unscaledTime) {
    return std::max(0.0f, unscaledTime - Clock::UnscaledTime());
}

// When the point found lies within 25 units of the wreck, the ship comes up on the other side of
// the map's origin instead. A wreck at x 30, z 40 has the flat direction (0.6, 0.8), so the ship
// lands at x -27, z -36.
Vec3 SpawnPointAwayFrom(Vec3 wreck) {
    const Vec3 point = World::NpcWorldManager::FindSafeSpawnPoint(World::MapExtent::SailingHeight);
    if (glm::distance(point, wreck) >= LeastDistanceFromWreck) return point;
    return Axis::Up * World::MapExtent::SailingHeight - Math::Normalized(Math::Flat(wreck)) * FarSideDistance;
}

}

void PlayerRespawnController::OnCreate() {
    health = Owner().Get<Combat::Damageable>();
    if (health) health->Died.Subscribe(this, [this](Combat::Damageable&) { OnDied(); });
    if (auto* combat = Owner().Get<Combat::ShipCombatController>())
        combat->Fired.Subscribe(this, &PlayerRespawnController::OnFired);
}

// Two seconds after the sinking this is 3. It is 0 both when the delay is over and when nobody
// waits, so Respawn has to test IsWaiting as well.
float PlayerRespawnController::RespawnAvailableIn() const {
    return IsWaiting() ? SecondsUntil(diedAt + ManualDelay) : 0;
}

// The clock alone does not decide: if the invulnerability was lifted early, this reads 0 although
// protectionEnds still lies ahead.
float PlayerRespawnController::SpawnProtectionRemaining() const {
    return health && health->IsInvulnerable() ? SecondsUntil(protectionEnds) : 0;
}

// After the respawn both conditions must hold. Repair to half health suspends the protection
// without clearing its end time, so a ship that falls below half again within the 90 seconds has
// it back.
bool PlayerRespawnController::HasBattlePointProtection() const {
    if (IsWaiting()) return true;
    return SecondsUntil(battlePointProtectionEnds) > 0 && health && health->NormalizedHealth() < ProtectedBelowHealth;
}

// During the wait HasBattlePointProtection is true whatever the clock says, so this can be 0 then,
// or the rest of a window from an earlier respawn.
float PlayerRespawnController::BattlePointProtectionRemaining() const {
    return HasBattlePointProtection() ? SecondsUntil(battlePointProtectionEnds) : 0;
}

void PlayerRespawnController::OnDied() {
    HideShip(true);
    waiting = true;
    diedAt = Clock::UnscaledTime();
    for (auto* npc : Scene::All<World::NpcShipController>()) npc->ResetPlayerAggro(ProtectionDuration);
    SetControlsEnabled(false);
}

void PlayerRespawnController::BeginNetworkRespawn(NetworkPlayerAvatar* avatar, bool animateSinking) {
    HideShip(animateSinking);
    networkAvatar = avatar;
    // Respawn tests waiting first, so a local wait left over from the Died event would send the
    // captain through RespawnLocally instead of asking the server.
    waiting = false;
    networkWaiting = true;
    diedAt = Clock::UnscaledTime();
    SetControlsEnabled(false);
}

void PlayerRespawnController::CompleteNetworkRespawn() {
    // The exchange lets only the first call after a network sinking show the ship and return the
    // controls; later calls do nothing.
    if (!std::exchange(networkWaiting, false)) return;
    ShowShip();
    SetControlsEnabled(true);
}

void PlayerRespawnController::OnFrame() {
    if (networkWaiting) {
        // An avatar that has vanished ends the wait too, since nothing would be left to report the
        // ship afloat and it would stay hidden.
        if (!networkAvatar || !networkAvatar->IsSunk()) CompleteNetworkRespawn();
    } else if (waiting) {
        // Only the local wait ends by itself after 30 seconds; a network wait has no deadline
        // here.
        if (SecondsUntil(diedAt + AutoDelay) <= 0) Respawn();
    } else if (protectionEnds > 0 && SecondsUntil(protectionEnds) <= 0) {
        // Only the invulnerability granted here is ended here; the developer panel has one of its own.
        protectionEnds = 0;
        if (health) health->SetInvulnerable(false);
    }
}

void PlayerRespawnController::Respawn() {
    // The panel's button and the automatic respawn both pass through this guard, so a call in the
    // first five seconds has no effect.
    if (!IsWaiting() || RespawnAvailableIn() > 0) return;
    if (waiting)
        RespawnLocally();
    else if (networkAvatar)
        networkAvatar->RequestRespawn();
}

void PlayerRespawnController::RespawnLocally() {
    // The owner still lies at the wreck when its position is read here, which is what the distance
    // check needs.
    Owner().SetPosition(SpawnPointAwayFrom(Owner().Position()));
    health->Revive(SpawnHealth);
    health->SetInvulnerable(true);
    ShowShip();
    waiting = false;
    protectionEnds = Clock::UnscaledTime() + ProtectionDuration;
    battlePointProtectionEnds = Clock::UnscaledTime() + BattlePointProtectionDuration;
    SetControlsEnabled(true);
    if (auto* camera = World::IsometricCameraController::OnMainCamera()) {
        camera->SetTarget(&Owner());
        camera->RecenterOnTarget(true);
    }
}

void PlayerRespawnController::OnFired() {
    // A shot 20 seconds after the respawn finds protectionEnds already back at 0, but with health
    // under half the battle point window is still open, and the shot closes it.
    if (!health || (protectionEnds <= 0 && !HasBattlePointProtection())) return;
    health->SetInvulnerable(false);
    protectionEnds = 0;
    battlePointProtectionEnds = 0;
}

void PlayerRespawnController::OnGui() {
    if (!IsWaiting()) return;
    Gui::SetDepth(PanelDepth);
    UI::ResponsiveHud::Apply();
    // The view gets the time since the sinking and both delays; a true result is taken as the wish
    // to respawn.
    if (UI::RespawnPanelView::Draw(UI::ResponsiveHud::Width(), UI::ResponsiveHud::Height(),
                                   Clock::UnscaledTime() - diedAt, ManualDelay, AutoDelay,
                                   World::MapWorldManager::CurrentMapId()))
        Respawn();
}

void PlayerRespawnController::HideShip(bool animateSinking) {
    // A second call while hidden must not go on: it would record every renderer as switched off,
    // and ShowShip would then leave the ship invisible.
    if (sunkRenderers) return;
    // Inactive children are included, so that one activated during the wait does not show up over
    // the wreck.
    const std::vector<Renderer*> renderers = Owner().GetAllInChildren<Renderer>(Inactive::Include);
    if (animateSinking)
        Presentation::ShipSinkingEffect::TryPlay(renderers, &Owner(), World::MapWorldManager::CurrentMapId(), &Owner(),
                                                 true);
    sunkRenderers.emplace();
    for (Renderer* renderer : renderers) {
        sunkRenderers->emplace_back(renderer, renderer->IsEnabled());
        renderer->SetEnabled(false);
    }
    if (auto* wake = Owner().Get<Presentation::ShipWakeEffect>()) wake->SetRenderVisible(false);
}

void PlayerRespawnController::ShowShip() {
    if (!sunkRenderers) return;
    // Each renderer returns to the state it had before, so parts that were off stay off. One
    // destroyed in the meantime has an empty handle and is passed over.
    for (const auto& [renderer, wasShown] : *sunkRenderers)
        if (renderer) renderer->SetEnabled(wasShown);
    sunkRenderers.reset();
    if (auto* wake = Owner().Get<Presentation::ShipWakeEffect>()) wake->SetRenderVisible(true);
}

void PlayerRespawnController::SetControlsEnabled(bool enabled) {
    if (auto* movement = Owner().Get<World::ClickToMoveShip>()) {
        // Stopping before the component is disabled keeps an old course from being resumed when
        // the controls return.
        if (!enabled) movement->StopMovement();
        movement->SetEnabled(enabled);
    }
    if (auto* combat = Owner().Get<Combat::ShipCombatController>()) combat->SetEnabled(enabled);
}

}
