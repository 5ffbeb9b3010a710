/*
 * Holds the frame loop and the shared helpers of a captain's ship, whose behaviour depends on its
 * role. OnFrame runs TickServer on the server, then either TickOwner for the local player or a
 * RemoteShipView for somebody else's ship on a client. TickServer drives movement, held shots,
 * repair, towers and the timed respawn, save and logout. Lookups such as FindServerAvatar go
 * through ServerAvatars, which scans the scene anew on each call, so no separate list has to be
 * kept in step.
 */
#include "online/avatar/NetworkPlayerAvatar.h"

#include "combat/Damageable.h"
#include "combat/rules/ProgressionRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Primitives.h"
#include "engine/net/Client.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/RemoteShipView.h"
#include "online/backend/records/EconomyRecords.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "online/session/PlayerRespawnController.h"
#include "world/ClickToMoveShip.h"

namespace Galeborne::Online {

namespace {

// Shared by the placeholder and the selection box, so the cube lies wholly inside the box, with a
// margin of 1 at each side, 0.25 above and below, and 0.6 at bow and stern.
constexpr Vec3 SelectionCenter{0, 0.45f, 0};
constexpr Vec3 SelectionSize{3.6f, 1.4f, 6};
constexpr Vec3 PlaceholderSize{1.6f, 0.9f, 4.8f};

}

NetworkPlayerAvatar::NetworkPlayerAvatar()
    : authority(std::make_unique<AvatarServerState>()), client(std::make_unique<AvatarOwnerState>()) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full definitions.
NetworkPlayerAvatar::~NetworkPlayerAvatar() = default;

void NetworkPlayerAvatar::RegisterTemplate() {
    Scene::RegisterTemplate(std::string(AvatarProtocol::Template), [](Entity& ship) {
        if (!Engine::IsHeadless()) {
            Entity& placeholder = Primitives::Create(Primitive::Cube, "Placeholder", &ship);
            placeholder.SetLocalPosition(SelectionCenter);
            placeholder.SetLocalScale(PlaceholderSize);
        }
        ship.Add<NetworkPlayerAvatar>();
    });
}

void NetworkPlayerAvatar::ResetDefenseClock() {
    AvatarServerState::groups = {};
    // Zero makes the first pass due at once. A value of 500 left from an earlier server would
    // silence the towers until a restarted clock had caught up with it.
    AvatarServerState::nextDefenseTick = 0;
    AvatarServerState::nextTowerPersistenceFlush = 0;
    AvatarServerState::securityReports = std::make_unique<KeyedLogThrottle>();
}

NetworkPlayerAvatar* NetworkPlayerAvatar::Local() {
    return dynamic_cast<NetworkPlayerAvatar*>(Net::Client::LocalPlayer());
}

std::vector<NetworkPlayerAvatar*> NetworkPlayerAvatar::ServerAvatars() {
    std::vector<NetworkPlayerAvatar*> avatars = Scene::All<NetworkPlayerAvatar>();
    std::erase_if(avatars, [](const NetworkPlayerAvatar* avatar) { return !avatar->IsServer(); });
    return avatars;
}

NetworkPlayerAvatar* NetworkPlayerAvatar::FindServerAvatar(std::string_view playerId) {
    const std::vector<NetworkPlayerAvatar*> avatars = ServerAvatars();
    const auto found = std::ranges::find(avatars, playerId, &NetworkPlayerAvatar::PlayerId);
    return found == avatars.end() ? nullptr : *found;
}

// The id in the state comes first because it outlives the connection; the authenticator covers the
// time before it is set. The static empty string lets the method return a reference even when
// neither is there.
const std::string& NetworkPlayerAvatar::PlayerId() const {
    static const std::string none;
    if (!Text::IsBlank(state.authenticatedPlayerId)) return state.authenticatedPlayerId;
    const auto* player = IsConnected() ? GaleborneNetworkAuthenticator::PlayerOf(*OwnerConnection()) : nullptr;
    return player ? player->PlayerId : none;
}

bool NetworkPlayerAvatar::GuidPlayerId() const {
    return Guid::Parse(PlayerId()).has_value();
}

ShipPose NetworkPlayerAvatar::CurrentPose() const {
    return {Owner().Position(), Owner().Rotation()};
}

void NetworkPlayerAvatar::SetServerHealth(float normalized) {
    state.normalizedHealth = normalized;
    if (avatarHealth) avatarHealth->SynchronizeHealth(state.maximumHealth, normalized);
}

void NetworkPlayerAvatar::ConfirmLevel(const std::optional<EconomyBalance>& balance) {
    // Answers overtake each other, and an older one must not take a level back.
    if (!balance || balance->revision < authority->balanceRevision) return;
    // An equal revision is accepted: with 7 stored, 6 is dropped while 7 and 8 are applied.
    authority->balanceRevision = balance->revision;
    state.serverPlayerLevel = Math::Clamp(balance->level, 1, Combat::ProgressionRules::MaximumLevel);
}

void NetworkPlayerAvatar::OnCreate() {
    avatarHealth = &Owner().Ensure<Combat::Damageable>();
    avatarHealth->Configure(state.maximumHealth, Combat::CombatFaction::Player);
    if (!Owner().Get<Collider>()) Owner().Add<BoxCollider>(SelectionSize, SelectionCenter);
}

void NetworkPlayerAvatar::OnFrame() {
    // Not an alternative to the branches below: an avatar that is both server and local player
    // runs both, server first.
    if (IsServer()) TickServer();

    if (IsLocalPlayer()) {
        TickOwner();
    } else if (IsClient()) {
        if (!remote) remote = std::make_unique<RemoteShipView>(Owner(), state);
        remote->Update();
    }
}

void NetworkPlayerAvatar::TickServer() {
    const double now = Net::Time();
    SimulateServerMovement(Clock::DeltaTime());
    TickHeldBroadside();
    TickServerBonusCountdown();
    TickServerRepair(now);
    TickTowerDefense();
    TickAdminCommands();

    if (IsSunk() && now >= authority->serverSunkAt + PlayerRespawnController::AutoDelay) ServerRespawn();
    // The in-flight flag keeps a second save from starting while one is still under way, even if
    // the world has become dirty again.
    if (authority->worldDirty && !authority->worldSaveInFlight && now >= authority->nextWorldSave)
        ServerPersistWorld(false);
    if (IsAwaitingSessionResume() && now >= authority->combatLogoutDestroyAt) ServerFinishCombatLogout();
}

void NetworkPlayerAvatar::OnLateFrame() {
    // BindLocalShip is tested last and must succeed, as localMovement is used straight after it.
    // Running in the late frame lets the network pose have the final word over OnFrame.
    if (IsLocalPlayer() && state.serverInitialized && BindLocalShip())
        client->localMovement->ApplyNetworkPose(Owner().Position(), Owner().Rotation());
}

void NetworkPlayerAvatar::OnGui() {
    if (remote && IsClient() && !IsLocalPlayer()) remote->DrawNameplate();
}

void NetworkPlayerAvatar::OnSynchronised(const State& previous) {
    // Only a changed design rebuilds the model; other synchronised changes reach the view through
    // its own Update.
    if (remote && !IsLocalPlayer() && state.shipDesignId != previous.shipDesignId) remote->RebuildModel();
}

}
