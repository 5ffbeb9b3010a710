/*
 * Takes a captain's avatar through its session: loading, entering the world, saving, and staying
 * behind for a while when the connection is lost. CmdInitialize starts LoadCaptain, which gathers
 * the backend data, has EnterWorld place the ship and then informs the client. From then on
 * serverInitialized allows saving, and ServerPersistWorld keeps to one save at a time by queueing
 * whatever arrives meanwhile. A combat logout sets a deadline on the avatar; it ends either in
 * ServerFinishCombatLogout, which destroys the ship, or in a resume, after which the next
 * CmdInitialize gets the present state instead of a new load.
 */
#include "combat/Damageable.h"
#include "combat/rules/ProgressionRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/ScopeGuard.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarReports.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/VoyageRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "online/session/PlayerRespawnController.h"
#include "online/session/rules/MapNumbers.h"
#include "quests/rules/NewCaptainMedalPolicy.h"
#include "world/FleetIslandPersistence.h"
#include "world/MapSpawnSystem.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {

using namespace World;
using Backend = HttpEconomyAuthority;

namespace {

constexpr float RepeatedInitializeWeight = 2;

// Seconds.
constexpr double SaveInterval = 10;
constexpr double SaveRetryInterval = 1;
constexpr float ShortestCombatLogout = 5;
constexpr float TakeoverLogout = 10;

// Stands for a failed save; a revision of zero or more means that the save succeeded.
constexpr std::int64_t SaveFailed = -1;

}

// Loads the captain once. A repeated request is a violation unless a resume has just announced it,
// in which case the new connection is sent the state that the ship already has.
Task<> NetworkPlayerAvatar::On(CmdInitialize) {
    const auto* player = IsConnected() ? GaleborneNetworkAuthenticator::PlayerOf(*OwnerConnection()) : nullptr;
    if (!player) co_return;

    // The exemption is used up by the first request after a resume; the next one counts as spam
    // again.
    const bool resuming = std::exchange(authority->serverResumeInitializationPending, false);
    if (authority->initializationLoading || state.serverInitialized) {
        if (!resuming)
            RegisterSecurityViolation("initialize_spam", RepeatedInitializeWeight);
        else if (authority->initializationLoading)
            authority->resumeInitializationRequested = true;
        else
            SendResumedState();
        co_return;
    }

    try {
        // The flag falls when the block is left, by an exception too. Otherwise a failed load
        // would block all later ones.
        const ScopedFlag loading(authority->initializationLoading);
        co_await LoadCaptain(*player);
    } catch (const std::exception& error) {
        // The client comes back by itself and tries again; left connected, it would wait for ever.
        Log::Error("Player {} could not be loaded: {}", PlayerId(), error.what());
        if (IsConnected()) OwnerConnection()->Disconnect();
    }
    // The load may have been started by the former connection, so the client that resumed during
    // it is answered here.
    if (std::exchange(authority->resumeInitializationRequested, false) && state.serverInitialized) SendResumedState();
}

// The order matters: level and upgrades come before EnterWorld, which needs the level to admit the
// ship to its map, and the client is told only once the ship has been placed. The player is passed
// by value because the coroutine may outlast the connection that held it.
Task<> NetworkPlayerAvatar::LoadCaptain(AuthenticatedPlayerInfo player) {
    if (!co_await FleetIslandPersistence::EnsureLoadedAsync()) {
        Log::Error("Oyuncu başlatılamadı: kalıcı filo adası durumu yüklenemedi.");
        if (IsConnected()) OwnerConnection()->Disconnect();
        co_return;
    }
    // The avatar may have left the server during the wait, so this is tested again after the waits
    // below as well.
    if (!IsServer()) co_return;

    TakeIdentity(player);
    const std::string& id = player.PlayerId;
    // Load test captains skip the backend calls here and start with defaults.
    const bool hasAccount = !LoadTestCaptain::Is(id);
    std::optional<PvpState> pvp;
    std::optional<WorldState> world;
    if (hasAccount) {
        ConfirmLevel(co_await Backend::GetServerEconomyAsync(id));
        pvp = co_await Backend::GetServerPvpAsync(id);
        if (const auto upgrades = co_await Backend::GetServerUpgradesAsync(id)) ApplyServerUpgrades(*upgrades);
        world = co_await Backend::GetServerWorldAsync(id);
        if (const auto crew = co_await Backend::GetServerCrewAsync(id)) authority->serverCrew = ReportCrew(*crew);
        if (!IsServer()) co_return;
    }
    EnterWorld(world);

    if (hasAccount) {
        co_await RefreshServerQuest();
        co_await RefreshServerFleet();
        if (!IsServer()) co_return;
    }
    SendInitialized();
    if (hasAccount) {
        Backend::LogServerEventAsync(id, "session", "game_connected", state.mapId,
                                     "Dedicated oyun sunucusuna bağlandı.");
        // Restoring the bonus map waits until the client has been given its starting state.
        co_await ServerRestoreBonusMap();
    }

    SendTowerOwnership();
    if (pvp) Send(TargetSyncPvpState{pvp->permanentPoints, pvp->seasonPoints, pvp->seasonId});
    if (authority->serverCrew) Send(TargetSyncCrew{*authority->serverCrew});
}

void NetworkPlayerAvatar::TakeIdentity(const AuthenticatedPlayerInfo& player) {
    state.authenticatedPlayerId = player.PlayerId;
    state.captainName = ChatRelayRules::SanitizeName(player.Nickname);
    // A date that cannot be parsed leaves the flag as it was.
    if (const auto created = DateTime::Parse(player.AccountCreatedAtUtc))
        state.serverNewCaptain = Quests::NewCaptainMedalPolicy::IsEligible(Clock::UtcNow(), *created);
    // The highest level keeps the level test in EnterWorld from turning these captains away from a
    // map.
    if (LoadTestCaptain::Is(player.PlayerId)) state.serverPlayerLevel = Combat::ProgressionRules::MaximumLevel;
}

// Places the ship from the stored state, or at a fresh spawn with full health if there is none. It
// contains no wait, so no other server code sees the ship half set up.
void NetworkPlayerAvatar::EnterWorld(const std::optional<WorldState>& stored) {
    std::string map(LoadTestCaptain::Is(PlayerId()) ? LoadTestCaptain::HomeMap : WorldMapTopology::DefaultMapId);
    if (stored) {
        map = WorldMapTopology::Normalize(stored->mapId);
        // A corrected map id differs from the stored one, so the world is marked for saving.
        if (map != stored->mapId) authority->worldDirty = true;
        // A captain of level 3 whose stored map has level 5 starts on the default map instead.
        if (ParseMap(map).level > state.serverPlayerLevel) map = WorldMapTopology::DefaultMapId;
        authority->worldRevision = stored->revision;
    }
    // Must be set before the pose is chosen, since FindSafeServerSpawn reads it.
    state.mapId = map;

    const ShipPose pose = stored ? PoseOf(*stored) : ShipPose{FindSafeServerSpawn(), MapSpawnSystem::RandomHeading()};
    MoveToMap(map, {NearestWater(pose.position, map), pose.rotation});
    // A stored sinking outweighs the stored ratio: such a ship gets 0 even if the ratio says 0.4.
    SetServerHealth(!stored ? 1.0f : stored->sunk ? 0.0f : Math::Clamp01(stored->healthRatio));

    const double now = Net::Time();
    authority->serverPvpLifeOperationId = Guid::NewText();
    // Puts the last hit far in the past, so that loading does not start a repair delay.
    authority->serverLastDamageAt = LongAgo;
    // A ship that was left sunk may be respawned at once.
    if (IsSunk()) authority->serverSunkAt = now - PlayerRespawnController::ManualDelay;
    state.serverRepairLockUntil = now;
    authority->serverNextNormalRepairPulse = now;
    // Set last, because commands and saves are refused until it is true.
    state.serverInitialized = true;
}

void NetworkPlayerAvatar::SendInitialized() {
    Send(TargetInitialized{state.mapId, CurrentPose(), state.maximumHealth, state.normalizedHealth});
}

// Repeats what a client lost with its old connection, without loading anything from the backend
// again.
void NetworkPlayerAvatar::SendResumedState() {
    SendInitialized();
    Send(BonusRunReport());
    SendTowerOwnership();
    if (authority->serverCrew) Send(TargetSyncCrew{*authority->serverCrew});
    // The ship never left its party, but the client forgot the roster when the connection went.
    if (const auto group = AvatarServerState::groups.GroupOf(PlayerId())) Send(RosterOf(*group));
    KeyedLogThrottle::Peers().Info("[SESSION_RESUME_INIT]", PlayerId(),
                                   "[SESSION_RESUME_INIT] player={} map={} health={:.3f} netId={}", PlayerId(),
                                   state.mapId, state.normalizedHealth, NetworkId());
}

// The client's side: it changes to the server's map first and only then places the ship, camera
// and hull health there.
void NetworkPlayerAvatar::On(const TargetInitialized& reply) {
    const auto& [map, spawn, maximumHealth, health] = reply;
    if (MapWorldManager* maps = MapWorldManager::Instance()) {
        if (MapWorldManager::IsBonusMapId(map))
            maps->EnterBonusMap(map, spawn.position, spawn.rotation);
        else if (MapWorldManager::IsTutorialMapId(map))
            maps->EnterTutorialMap(map, spawn.position, spawn.rotation);
        else if (const auto region = VoyageRules::SplitMapId(map); region && maps->IsPrivateMap())
            // The instance ended with the last connection, when no reply could say so.
            maps->SynchronizeAuthoritativeMap(region->Level, region->Column, spawn.position, spawn.rotation, false);
        else if (region)
            maps->RestoreAccountMap(region->Level, region->Column);
    }
    PlaceLocalShip(spawn);
    RecenterCamera();
    if (auto* hull = PlayerShipComponent<Combat::Damageable>()) hull->SynchronizeHealth(maximumHealth, health);
}

// On a bonus or tutorial map the place to return to is stored, not the ship's position there.
// Health and sinking are still those of the present moment.
WorldState NetworkPlayerAvatar::ComposeWorldState() const {
    const ReturnPoint place = IsOnBonusMap()      ? authority->bonusReturn
                              : IsOnTutorialMap() ? authority->tutorialReturn
                                                  : WayBack();
    const Vec3 position = place.pose.position;
    return {place.map,
            position.x,
            position.y,
            position.z,
            Math::Yaw(place.pose.rotation),
            Math::Clamp01(state.normalizedHealth),
            IsSunk(),
            authority->worldRevision};
}

void NetworkPlayerAvatar::SaveWorldSoon() {
    authority->worldDirty = true;
    authority->nextWorldSave = Net::Time();
    // A save under way took its snapshot before this change, so it must be followed by another.
    authority->worldFollowUpDue = authority->worldSaveInFlight;
}

// At most one save runs for an avatar. A call during it is folded into one follow-up, which is
// forced if any of the queued calls was.
Task<> NetworkPlayerAvatar::ServerPersistWorld(bool force) {
    // Before that the ship holds only defaults, which must not replace what is stored.
    if (!state.serverInitialized) co_return;
    if (authority->worldSaveInFlight) {
        SaveWorldSoon();
        authority->worldForceSaveQueued = authority->worldForceSaveQueued || force;
        co_return;
    }

    // Cleared before the snapshot, so that a change made during the wait marks the world again and
    // is not lost.
    authority->worldDirty = false;
    authority->worldSaveInFlight = true;
    const WorldState world = ComposeWorldState();
    const std::int64_t revision = co_await OrOnError(Backend::SaveServerWorldAsync(PlayerId(), world), SaveFailed);
    authority->worldSaveInFlight = false;
    const bool followUp = std::exchange(authority->worldFollowUpDue, false);
    const bool forceQueued = std::exchange(authority->worldForceSaveQueued, false);
    // An administrator's teleport may have brought a newer revision meanwhile.
    if (revision >= 0 && authority->worldRevision == world.revision) authority->worldRevision = revision;

    // The avatar stopped during the save and left its last state here. That state was composed
    // with the revision from before the save, so it takes the current one before it is sent.
    if (std::optional<WorldState> last = std::exchange(authority->finalWorldState, std::nullopt)) {
        last->revision = authority->worldRevision;
        Backend::SaveServerWorldAsync(PlayerId(), *last);
    } else if (revision < 0) {
        // A failed save is tried again after one second; the retry composes a new snapshot and so
        // covers any queued change too.
        authority->worldDirty = true;
        authority->nextWorldSave = Net::Time() + SaveRetryInterval;
    } else if (followUp && IsServer()) {
        ServerPersistWorld(force || forceQueued);
    } else {
        // After a forced save the next may follow in one second, after an ordinary one in ten.
        authority->nextWorldSave = Net::Time() + (force ? SaveRetryInterval : SaveInterval);
    }
}

void NetworkPlayerAvatar::ServerPersistNow() {
    if (Net::Server::Require("ServerPersistNow")) ServerPersistWorld(true);
}

// An avatar that never finished loading has nothing worth storing. Otherwise the last state is
// saved at once or, if a save is under way, handed to ServerPersistWorld to send when that one
// returns.
void NetworkPlayerAvatar::OnServerStop() {
    RemoveFromServerGroup();
    if (!state.serverInitialized) return;
    if (GuidPlayerId())
        Backend::LogServerEventAsync(PlayerId(), "session", "game_disconnected", state.mapId,
                                     "Dedicated oyun sunucusu bağlantısı kapandı.");
    if (authority->worldSaveInFlight)
        authority->finalWorldState = ComposeWorldState();
    else
        ServerPersistWorld(true);
}

bool NetworkPlayerAvatar::IsAwaitingSessionResume() const {
    // The deadline doubles as the state: while it has a value, the ship is waiting for its
    // captain.
    return authority->combatLogoutDestroyAt.has_value();
}

// Leaves the ship in the world, stopped and no longer repairing, until the deadline. A second call
// changes nothing, so the wait cannot be prolonged by repeating it.
void NetworkPlayerAvatar::ServerBeginCombatLogout(float duration) {
    if (!Net::Server::Require("ServerBeginCombatLogout") || IsAwaitingSessionResume()) return;
    // A duration of 3 is raised to 5, while 10 stays 10.
    authority->combatLogoutDestroyAt = Net::Time() + std::max(duration, ShortestCombatLogout);
    authority->serverDestination.reset();
    StopRepair();
    authority->serverCebeActive = false;
    SaveWorldSoon();
    KeyedLogThrottle::Peers().Info("Combat logout avatar protected", PlayerId(),
                                   "Combat logout avatar protected: player={} netId={} duration={:.1f}s", PlayerId(),
                                   NetworkId(), duration);
}

void NetworkPlayerAvatar::ServerBeginSessionTakeover() {
    // The ship may not have been loaded yet, and must still know its captain once the old connection has gone.
    state.authenticatedPlayerId = PlayerId();
    ServerBeginCombatLogout(TakeoverLogout);
}

void NetworkPlayerAvatar::ServerFinishCombatLogout() {
    authority->combatLogoutDestroyAt.reset();
    KeyedLogThrottle::Peers().Info("Combat logout avatar expired", PlayerId(),
                                   "Combat logout avatar expired: player={} netId={}", PlayerId(), NetworkId());
    // The captain is released while the avatar still exists to give its id.
    GaleborneNetworkAuthenticator::ReleasePlayer(PlayerId());
    Net::Server::Destroy(*this);
}

// Only the same captain may take the ship back, and only before the wait has ended; a blank id
// never matches.
bool NetworkPlayerAvatar::ServerCanResume(std::string_view playerId) const {
    return Net::Server::Require("ServerCanResume") && IsAwaitingSessionResume() && !Text::IsBlank(playerId) &&
           playerId == PlayerId();
}

void NetworkPlayerAvatar::ServerResumeCombatLogout() {
    if (!Net::Server::Require("ServerResumeCombatLogout")) return;
    authority->combatLogoutDestroyAt.reset();
    // Makes the next CmdInitialize count as part of the resume, not as spam.
    authority->serverResumeInitializationPending = true;
    // The score stays, but the connection that was being dropped is not this one.
    authority->securityDisconnecting = false;
    authority->worldDirty = true;
    authority->nextWorldSave = Net::Time() + SaveInterval;
    KeyedLogThrottle::Peers().Info("Combat logout avatar resumed", PlayerId(),
                                   "Combat logout avatar resumed: player={} netId={}", PlayerId(), NetworkId());
}

}
