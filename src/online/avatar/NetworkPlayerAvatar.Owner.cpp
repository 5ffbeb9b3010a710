/*
 * Ties the captain's own ship in the scene to its network avatar on the owning client. TickOwner
 * carries server state down to that ship, with its health, repair and sinking, and sends the
 * captain's orders up as commands. Outgoing commands are compared with the last one sent and
 * spaced in time, so that the server's command limits are not hit. The other handlers use the
 * helpers at the end to place the ship, apply a wallet or show a toast.
 */
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/net/Client.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "online/session/PlayerRespawnController.h"
#include "presentation/GameAudioBus.h"
#include "quests/QuestManager.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShipDesignController.h"

namespace Galeborne::Online {

using namespace Combat;
using namespace World;

namespace {

// Seconds.
constexpr double SubmitInterval = 0.1;
// Shortest gap between two damage sounds, so a burst of hits does not stack them.
constexpr double DamageSoundInterval = 0.15;
/// Added to the server's spacing of a command, as the network and the server's frames bring two closer together.
constexpr double SpacingMargin = 0.25;

constexpr float DamageSoundVolume = 0.82f;

}

void NetworkPlayerAvatar::OnLocalPlayerStart() {
    BindLocalShip();
    // The captain sees the scene's own ship, never this one.
    for (Renderer* renderer : Owner().GetAllInChildren<Renderer>(Inactive::Include)) renderer->SetEnabled(false);
    // With its colliders on, the hidden avatar could still be hit or bump into the scene's ship.
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(false);

    // Private maps are left out, so no map change command is sent for them.
    MapWorldManager::MapTransitionRequested.Subscribe(this, [this](const std::string& map) {
        if (!MapWorldManager::IsPrivateMapId(map)) Send(CmdChangeMap{map});
    });
    Send(CmdInitialize{});
}

// Gives the ship back to local control, undoing BindLocalShip. The exchange clears the pointer, so
// a second call finds nothing to undo.
void NetworkPlayerAvatar::OnLocalPlayerStop() {
    MapWorldManager::MapTransitionRequested.Unsubscribe(this);
    if (ClickToMoveShip* movement = std::exchange(client->localMovement, nullptr)) {
        movement->SetNetworkAuthority(false);
        if (auto* snapshots = PlayerShipComponent<MultiplayerSnapshotController>()) snapshots->SetEnabled(true);
    }
}

// Repeated by TickOwner until the ship is found, since it may not exist yet when the avatar
// starts. Once bound, it returns at once.
bool NetworkPlayerAvatar::BindLocalShip() {
    if (client->localMovement) return true;
    client->localMovement = PlayerShipComponent<ClickToMoveShip>();
    if (!client->localMovement) return false;

    client->localMovement->SetNetworkAuthority(true);
    // The ship now follows the avatar, so the snapshot controller is switched off until
    // OnLocalPlayerStop.
    if (auto* snapshots = PlayerShipComponent<MultiplayerSnapshotController>()) snapshots->SetEnabled(false);
    Log::Info("The local ship is bound to network avatar {}.", NetworkId());
    return true;
}

void NetworkPlayerAvatar::TickOwner() {
    // A heap of commands arriving together would be scored as spam. Held back, only the latest of each kind is sent.
    const bool stalled = Net::Client::Stalled();
    if (!stalled) SubmitRefreshes();
    // The steps below use localMovement without checking it, so they must stay after this line.
    if (!BindLocalShip()) return;
    ApplyHealthToLocalShip();
    if (auto* repair = PlayerShipComponent<ShipRepairController>())
        repair->ApplyLocalNetworkNormalRepair(state.serverNormalRepairing, RepairLockRemaining(state));
    ApplySinkingToLocalShip();

    // Until then the server drops commands without a word.
    if (!state.serverInitialized) return;
    // Taking the order also removes it, so it is sent at once, even on a stalled connection. To
    // the server a stop is simply a destination.
    if (const std::optional<Vec3> stop = client->localMovement->TakeStopOrder()) Send(CmdSetDestination{*stop});
    if (stalled) return;
    SubmitDestination();
    SubmitSwitches();
}

// Runs its body when the health or the maximum differs from what was last applied. Needs a bound
// ship, because the sound is played at its position.
void NetworkPlayerAvatar::ApplyHealthToLocalShip() {
    if (!state.serverInitialized) return;
    if (state.normalizedHealth == client->lastAppliedNetworkHealth &&
        state.maximumHealth == client->lastAppliedMaximumHealth)
        return;

    const double now = Clock::PreciseUnscaledTime();
    // A fall in health makes a sound; a repair or a new maximum alone does not. The health itself
    // is shown even when the sound is held back.
    if (state.normalizedHealth < client->lastAppliedNetworkHealth && now >= client->nextNetworkDamageSoundAt) {
        Presentation::GameAudioBus::PlayEffect("damage_taken", client->localMovement->Owner().Position(),
                                               DamageSoundVolume);
        client->nextNetworkDamageSoundAt = now + DamageSoundInterval;
    }
    client->healthDisplay.UpdateNetworkHealthVisual(state, PlayerShipComponent<Damageable>());
    // On a host the avatar's health component belongs to the server side and is not overwritten
    // from here.
    if (!IsServer() && avatarHealth) avatarHealth->SynchronizeHealth(state.maximumHealth, state.normalizedHealth);
    client->lastAppliedNetworkHealth = state.normalizedHealth;
    client->lastAppliedMaximumHealth = state.maximumHealth;
}

void NetworkPlayerAvatar::ApplySinkingToLocalShip() {
    // The exchange stores the new value and returns the old one, so the respawn controller is
    // called when the ship sinks or rises, not on each tick.
    if (std::exchange(client->lastLocalSunk, IsSunk()) != IsSunk()) {
        // The flag still holds the previous tick's value here. It tells a ship that sank before
        // the captain's eyes from one that was already sunk when it loaded, so it must be updated
        // after this block.
        if (auto* respawn = PlayerShipComponent<PlayerRespawnController>())
            IsSunk() ? respawn->BeginNetworkRespawn(this, client->observedLocalAliveForSinking)
                     : respawn->CompleteNetworkRespawn();
    }
    // The health of an avatar that is still being loaded is only a default.
    client->observedLocalAliveForSinking = state.serverInitialized && !IsSunk();
}

// Sends the newest destination, at most one per interval. With clicks at 0, 0.04 and 0.08 s, the
// first goes out at once, the second is dropped and the third follows at about 0.1 s.
void NetworkPlayerAvatar::SubmitDestination() {
    const ClickToMoveShip& movement = *client->localMovement;
    const double now = Clock::PreciseUnscaledTime();
    if (!movement.HasDestination() || now < client->nextDestinationSubmit) return;
    if (movement.DestinationRevision() == client->lastSubmittedDestinationRevision) return;

    client->lastSubmittedDestinationRevision = movement.DestinationRevision();
    client->nextDestinationSubmit = now + SubmitInterval;
    Send(CmdSetDestination{movement.Destination()});
}

// Polls the cebe switch and the ship design. The last sent value changes only when a command goes
// out, so a change held back by pacing is tried again later.
void NetworkPlayerAvatar::SubmitSwitches() {
    const double now = Clock::PreciseUnscaledTime();
    if (now < client->nextSubmit) return;
    client->nextSubmit = now + SubmitInterval;

    const auto* market = PlayerShipComponent<MarketSystem>();
    const bool cebe = market && market->CebeActive();
    // TryPace comes last because it takes the time slot; asked first, it would use the slot up
    // without a change to send.
    if (cebe != client->lastSubmittedCebe && TryPace(client->nextCebeSubmit, CommandRules::Cebe)) {
        client->lastSubmittedCebe = cebe;
        Send(CmdSetCebeActive{cebe});
    }

    const auto* designs = PlayerShipComponent<PlayerShipDesignController>();
    const std::string design = designs ? designs->CurrentDesignId() : "";
    // A blank design means that there is none to report yet, so nothing is sent.
    if (!Text::IsBlank(design) && design != client->lastSubmittedDesign &&
        TryPace(client->nextDesignSubmit, CommandRules::Design)) {
        client->lastSubmittedDesign = design;
        Send(CmdSetShipDesign{design});
    }
}

// Marks the wish and leaves the sending to SubmitRefreshes, so several requests before the next
// send become one command. The quest and fleet refreshes work alike.
void NetworkPlayerAvatar::RequestUpgradeRefresh() {
    client->upgradeRefresh.wanted = true;
}

void NetworkPlayerAvatar::RequestQuestRefresh() {
    client->questRefresh.wanted = true;
}

void NetworkPlayerAvatar::RequestFleetRefresh() {
    client->fleetRefresh.wanted = true;
}

// Takes the slot as soon as it returns true, so the caller must then send. A rule of 1 s spaces
// the commands 1.25 s apart.
bool NetworkPlayerAvatar::TryPace(double& nextAt, const CommandRule& rule) {
    const double now = Clock::PreciseUnscaledTime();
    if (now < nextAt) return false;
    nextAt = now + rule.interval + SpacingMargin;
    return true;
}

void NetworkPlayerAvatar::SubmitRefreshes() {
    const auto submit = [&](PendingRefresh& refresh, const CommandRule& rule, auto command) {
        // A wish that cannot be sent yet stays set for a later tick. TryPace is asked last, so
        // that its slot is not spent on nothing.
        if (!refresh.wanted || !state.serverInitialized || !TryPace(refresh.nextAt, rule)) return;
        refresh.wanted = false;
        Send(command);
    };
    submit(client->upgradeRefresh, CommandRules::UpgradeRefresh, CmdRefreshUpgrades{});
    submit(client->questRefresh, CommandRules::QuestRefresh, CmdRefreshQuest{});
    submit(client->fleetRefresh, CommandRules::FleetRefresh, CmdRefreshFleet{});
}

void NetworkPlayerAvatar::PlaceLocalShip(const ShipPose& pose) {
    if (Entity* ship = FindPlayerShip()) ship->SetPose(pose.position, pose.rotation);
}

void NetworkPlayerAvatar::RecenterCamera() {
    IsometricCameraController* camera = IsometricCameraController::OnMainCamera();
    if (!camera || !FindPlayerShip()) return;
    camera->SetTarget(FindPlayerShip());
    camera->RecenterOnTarget(true);
}

// A wallet equal to the default carries no news, and applying it would overwrite the captain's
// gold and level.
void NetworkPlayerAvatar::ApplyWallet(const WalletReport& wallet) {
    auto* progression = PlayerShipComponent<PlayerProgression>();
    if (progression && wallet != WalletReport{})
        progression->RestoreAccountState(wallet.gold, wallet.pearls, wallet.experience, wallet.level);
}

// Toasts are drawn by the quest manager; without one on the ship the message is dropped.
void NetworkPlayerAvatar::ShowToast(std::string_view text, const Color& color, float seconds) {
    if (auto* quests = PlayerShipComponent<Quests::QuestManager>()) quests->ShowNotification(text, color, seconds);
}

}
