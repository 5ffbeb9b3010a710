/*
 * Moves a captain between maps under the server's control and brings the client into line with the
 * outcome. On(CmdChangeMap) checks the request step by step; a success moves the ship and confirms
 * it, while RejectMapChange sends the unchanged map and pose back with a reason. Both replies end
 * in ApplyAuthoritativeMap on the client. The load test commands share MoveToMap but skip the
 * travel rules, and are held to load test captains instead.
 */
#include "engine/net/Client.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/VoyageRules.h"
#include "online/session/MapInterestManagement.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {

using namespace World;

namespace {

// Seconds, counted from the last successful change; a refused one does not start it.
constexpr double MapChangeCooldown = 3;
// Weight of the violation recorded for a map name that does not parse.
constexpr float InvalidMapWeight = 3;
/// Low enough that a few of the load test's shots sink the ship.
constexpr float LifecycleTargetHealth = 0.04f;

}

// Sets the map and the pose before asking for the rebuild, so that the rebuild does not work from
// the old place. It checks nothing: the callers decide whether the move is allowed.
void NetworkPlayerAvatar::MoveToMap(std::string map, const ShipPose& pose) {
    state.mapId = std::move(map);
    PlaceShip(pose);
    if (MapInterestManagement* interest = MapInterestManagement::Instance()) interest->RequestWorldRebuild();
}

// A command that comes too soon is dropped without a map reply. Past that point a request ends in
// either a confirmation or a correction, so the client is not left guessing where it is.
void NetworkPlayerAvatar::On(const CmdChangeMap& command) {
    if (!AllowCommand(authority->nextMapCommand, CommandRules::MapChange)) return;
    // A name that does not parse counts as a security violation. The refusals further down can
    // happen in ordinary play and are just answered.
    const std::optional<MapDefinition> region = WorldMapTopology::TryParse(command.requestedMap);
    if (!region) {
        RegisterSecurityViolation("invalid_map", InvalidMapWeight);
        return RejectMapChange("Geçersiz harita bağlantısı.");
    }

    const std::string map = region->Id();
    const double now = Net::Time();
    if (IsSunk()) return RejectMapChange("Batmış gemi harita değiştiremez.");
    if (now < authority->nextServerMapChange) return RejectMapChange("Harita geçişi bekleme süresi devam ediyor.");
    if (IsInServerCombat()) return RejectMapChange("Savaştayken harita değiştiremezsin.");
    // The level of the map is the level the captain needs: a map of level 5 takes captains of
    // level 5 and above.
    if (region->Level > state.serverPlayerLevel)
        return RejectMapChange(fmt::format("{} için SV.{} gerekli.", map, region->Level));
    const std::optional<MapDelta> step = WorldMapTopology::TryDelta(state.mapId, map);
    if (!step) return RejectMapChange("Yalnızca komşu haritaya geçebilirsin.");
    // Judged from the position the server holds, not from one sent by the client. The result is
    // the matching position on the new map, or nothing when the ship is too far from the border.
    const std::optional<Vec3> arrival = VoyageRules::CrossBorder(Owner().Position(), *step);
    if (!arrival) return RejectMapChange("Harita sınırına biraz daha yaklaş.");

    // The steps below rely on the move being done: the quest event reads the map from the state,
    // and the confirmation reads the current pose.
    MoveToMap(map, {*arrival, Owner().Rotation()});
    authority->nextServerMapChange = now + MapChangeCooldown;
    SaveWorldSoon();
    ServerSubmitQuestEvent("visit", 1);
    Send(TargetConfirmMapChange{map, CurrentPose()});
}

// The correction carries the server's own map and pose, so a client that has already switched is
// put back. The notice follows to say why.
void NetworkPlayerAvatar::RejectMapChange(std::string reason) {
    Send(TargetCorrectMap{state.mapId, CurrentPose()});
    Send(TargetMapChangeNotice{std::move(reason)});
}

void NetworkPlayerAvatar::On(const TargetConfirmMapChange& reply) {
    ApplyAuthoritativeMap(reply.authoritativeMap, reply.pose, true);
}

void NetworkPlayerAvatar::On(const TargetCorrectMap& reply) {
    ApplyAuthoritativeMap(reply.authoritativeMap, reply.pose, false);
}

// Used for confirmations and corrections alike; they differ in whether the arrival is announced. A
// map id that cannot be split leaves the map as it is, but the ship and camera are still placed.
void NetworkPlayerAvatar::ApplyAuthoritativeMap(std::string_view map, const ShipPose& pose, bool announceArrival) {
    const std::optional<MapDefinition> region = VoyageRules::SplitMapId(map);
    if (MapWorldManager* maps = MapWorldManager::Instance(); maps && region)
        maps->SynchronizeAuthoritativeMap(region->Level, region->Column, pose.position, pose.rotation, announceArrival);
    PlaceLocalShip(pose);
    RecenterCamera();
}

void NetworkPlayerAvatar::On(const TargetMapChangeNotice& reply) {
    if (MapWorldManager* maps = MapWorldManager::Instance()) maps->ShowServerNotice(reply.reason);
}

void NetworkPlayerAvatar::RequestLoadTestMapCycle() {
    Send(CmdLoadTestMapCycle{});
}

void NetworkPlayerAvatar::RequestLoadTestSetMap(std::string_view requestedMap) {
    Send(CmdLoadTestSetMap{std::string(requestedMap)});
}

void NetworkPlayerAvatar::RequestLoadTestPvpIsolationProbe() {
    Send(CmdLoadTestPvpIsolationProbe{});
}

void NetworkPlayerAvatar::RequestLoadTestPreparePvpPair(bool lifecycle) {
    Send(CmdLoadTestPreparePvpPair{lifecycle});
}

// Shares its timer with the ordinary map change command, though under its own rule. From a map
// that is not the home map, the ship goes home.
void NetworkPlayerAvatar::On(CmdLoadTestMapCycle) {
    if (!LoadTestCaptain::Is(PlayerId()) || !AllowCommand(authority->nextMapCommand, CommandRules::LoadTestMapCycle))
        return;
    MoveLoadTestShip(state.mapId == LoadTestCaptain::HomeMap ? LoadTestCaptain::OtherMap : LoadTestCaptain::HomeMap);
}

// Accepts just the two load test maps. A request for the current map ends here without a reply.
void NetworkPlayerAvatar::On(const CmdLoadTestSetMap& command) {
    const std::string& map = command.requestedMap;
    if (!LoadTestCaptain::Is(PlayerId()) || !state.serverInitialized || map == state.mapId) return;
    if (map == LoadTestCaptain::HomeMap || map == LoadTestCaptain::OtherMap) MoveLoadTestShip(map);
}

// Keeps the ship's position, clamped to the playable area, instead of crossing a border. The reply
// is built after the move, so it carries the new map.
void NetworkPlayerAvatar::MoveLoadTestShip(std::string_view map) {
    MoveToMap(std::string(map), {VoyageRules::ClampPlayablePosition(Owner().Position()), Owner().Rotation()});
    Send(TargetLoadTestMapCycle{state.mapId, CurrentPose()});
}

// Logs the combat rule's answer for the first avatar found on another map, then stops. With nobody
// elsewhere, nothing is logged.
void NetworkPlayerAvatar::On(CmdLoadTestPvpIsolationProbe) {
    if (!LoadTestCaptain::Is(PlayerId())) return;
    for (const NetworkPlayerAvatar* other : ServerAvatars()) {
        if (other->MapId() == state.mapId) continue;
        Log::Info("[PVP_ISOLATION_SERVER] attackerMap={} targetMap={} allowed={}", state.mapId, other->MapId(),
                  IsPlayerCombatTargetAllowed(*other));
        return;
    }
}

// Puts a load test captain on the home map, ready to fight at once. An ordinal of zero or less is
// turned away.
void NetworkPlayerAvatar::On(CmdLoadTestPreparePvpPair command) {
    const int ordinal = LoadTestCaptain::Ordinal(PlayerId());
    if (ordinal <= 0 || !state.serverInitialized) return;
    const bool attacker = LoadTestCaptain::IsAttacker(ordinal);

    MoveToMap(std::string(LoadTestCaptain::HomeMap), {LoadTestCaptain::PairPosition(ordinal), Owner().Rotation()});
    authority->serverLoadTestPvpLifecycle = command.lifecycle;
    // These are absolute times, so zero lies in the past: protection and combat are over and the
    // next broadside is due.
    authority->serverSunkAt = authority->serverProtectionUntil = authority->serverCombatUntil =
        authority->nextServerBroadside = 0;
    state.serverNewCaptain = false;
    // In a lifecycle test the target starts at 0.04 of its health, 40 points out of 1000. The
    // attacker, and both ships in other tests, start at full health.
    SetServerHealth(command.lifecycle && !attacker ? LifecycleTargetHealth : 1.0f);

    Send(TargetCorrectMap{state.mapId, CurrentPose()});
    Log::Info("[PVP_PREPARE_SERVER] player={} role={} lifecycle={} health={:.3f}", PlayerId(),
              attacker ? "attacker" : "target", command.lifecycle, state.normalizedHealth);
}

// Restores the map instead of synchronizing it as ApplyAuthoritativeMap does, and leaves the
// camera alone.
void NetworkPlayerAvatar::On(const TargetLoadTestMapCycle& reply) {
    const std::optional<MapDefinition> region = VoyageRules::SplitMapId(reply.authoritativeMap);
    if (MapWorldManager* maps = MapWorldManager::Instance(); maps && region)
        maps->RestoreAccountMap(region->Level, region->Column);
    PlaceLocalShip(reply.pose);
    Log::Info("[MAP_STRESS] map={} spawned={}", reply.authoritativeMap, Net::Client::SpawnedCount());
}

}
