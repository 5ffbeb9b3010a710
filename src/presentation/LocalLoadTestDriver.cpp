/*
 * Plays the game without a human for local load tests. Install creates the driver only when load
 * test ids were given; OnCreate picks one mode from the command line and staggers the first
 * actions. Each frame OnFrame waits for a connected avatar and hands it to the chosen mode, which
 * sends requests and logs state. Timers in unscaled time, checked through Due, limit how often the
 * bot acts.
 */
#include "presentation/LocalLoadTestDriver.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Process.h"
#include "engine/core/Random.h"
#include "engine/net/Client.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/LoadTestLogin.h"
#include "online/session/NetworkNpcAvatar.h"
#include "quests/NewCaptainTutorial.h"
#include "world/ClickToMoveShip.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"

namespace Galeborne::Presentation {

using Online::NetworkNpcAvatar;
using Online::NetworkPlayerAvatar;

namespace {

constexpr int BasicShot = 0;
constexpr float FiringDistance = 15;

/// True when the time has come, and then sets it `interval` seconds ahead.
bool Due(float& next, float interval) {
    if (Clock::UnscaledTime() < next) return false;
    next = Clock::UnscaledTime() + interval;
    return true;
}

// Skips pirates that are sunk or on another map, and returns null when none is left.
const NetworkNpcAvatar* NearestPirate(Vec3 position) {
    const std::string map = World::MapWorldManager::CurrentMapId();
    const NetworkNpcAvatar* nearest = nullptr;
    float nearestDistance = Math::Infinity;
    for (const auto* npc : Scene::All<NetworkNpcAvatar>()) {
        const float distance = glm::distance(npc->Owner().Position(), position);
        if (npc->IsSunk() || npc->MapId() != map || distance >= nearestDistance) continue;
        nearest = npc;
        nearestDistance = distance;
    }
    return nearest;
}

}

void LocalLoadTestDriver::Install() {
    if (!Online::LoadTestLogin::Ids().empty()) Scene::EnsureService<LocalLoadTestDriver>("GaleborneLocalLoadDriver");
}

int32_t LocalLoadTestDriver::LoadTestOrdinal() {
    for (std::string id : Online::LoadTestLogin::Ids()) {
        // Strips everything but digits, so "load12" gives 12. The first id that yields a number
        // wins; without one the ordinal is 1.
        std::erase_if(id, [](char c) { return c < '0' || c > '9'; });
        if (const auto ordinal = Text::ParseInt(id)) return *ordinal;
    }
    return 1;
}

void LocalLoadTestDriver::OnCreate() {
    // The first matching flag wins, and without any the mode stays Hunt.
    if (Process::HasFlag("-local-pvp-lifecycle-test"))
        mode = Mode::PvpLifecycle;
    else if (Process::HasFlag("-local-pvp-sync-test"))
        mode = Mode::PvpSync;
    else if (Process::HasFlag("-local-pvp-isolation-test"))
        mode = Mode::PvpIsolation;
    else if (Process::HasFlag("-local-map-cycle-test"))
        mode = Mode::MapCycle;
    // Starting as prepared keeps Duel from sending its preparation request, so a reconnecting bot
    // resumes the fight as it stands.
    pvpPrepared = Process::HasFlag("-local-combat-resume-reconnect");
    loadTestOrdinal = LoadTestOrdinal();

    const float now = Clock::UnscaledTime();
    nextPvpPrepare = now + 3;
    nextMapCycle = now + 5;
    nextPvpSyncLog = now + 6;
    nextIsolationProbe = now + 8;
}

void LocalLoadTestDriver::OnFrame() {
    // A bot counts as a new captain, and would ask for the tutorial's instance for ever.
    if (auto* tutorial = World::PlayerShipComponent<Quests::NewCaptainTutorial>()) tutorial->SetEnabled(false);
    NetworkPlayerAvatar* avatar = NetworkPlayerAvatar::Local();
    if (!Net::Client::Connected() || !avatar) return;
    switch (mode) {
    case Mode::PvpLifecycle:
    case Mode::PvpSync: return Duel(*avatar);
    case Mode::PvpIsolation: return ProbeIsolation(*avatar);
    case Mode::Hunt: return Hunt(*avatar);
    case Mode::MapCycle:
        if (Due(nextMapCycle, 8)) avatar->RequestLoadTestMapCycle();
    }
}

void LocalLoadTestDriver::Duel(NetworkPlayerAvatar& avatar) {
    const bool lifecycle = mode == Mode::PvpLifecycle;
    // The flag is set along with the request, so it goes out once per driver, at the earliest 3 s
    // after the start.
    if (!pvpPrepared && avatar.IsServerInitialized() && Clock::UnscaledTime() >= nextPvpPrepare) {
        pvpPrepared = true;
        avatar.RequestLoadTestPreparePvpPair(lifecycle);
    }

    const auto captains = Scene::All<NetworkPlayerAvatar>();
    // Bot 3 attacks and looks for load4, while bot 4 looks for load3. Widening to 64 bits keeps
    // the largest ordinal from overflowing.
    const std::string partnerId = fmt::format("{}load{}", Online::LoadTestLogin::PlayerIdPrefix,
                                              int64_t{loadTestOrdinal} + (IsAttacker() ? 1 : -1));
    const auto found = std::ranges::find(captains, partnerId, &NetworkPlayerAvatar::PlayerId);
    const NetworkPlayerAvatar* partner = found == captains.end() ? nullptr : *found;

    // Only the target asks to respawn, and only in the lifecycle mode, at most once a second until
    // it floats again.
    if (lifecycle && !IsAttacker() && avatar.IsSunk() && Due(nextRespawn, 1)) avatar.RequestRespawn();
    if (IsAttacker() && partner && Due(nextAttack, 2.9f)) avatar.RequestBroadside(*partner, BasicShot, false);
    if (!Due(nextPvpSyncLog, 3)) return;
    Log::Info("[{}] player={} role={} health={:.3f} sunk={} targetHealth={} visiblePlayers={}",
              lifecycle ? "PVP_LIFECYCLE" : "PVP_SYNC", avatar.PlayerId(), IsAttacker() ? "attacker" : "target",
              avatar.NormalizedHealth(), avatar.IsSunk() ? "True" : "False",
              partner ? fmt::format("{:.3f}", partner->NormalizedHealth()) : "missing", captains.size());
}

void LocalLoadTestDriver::ProbeIsolation(NetworkPlayerAvatar& avatar) {
    // The two bots of a pair head for different maps. The request is repeated every second until
    // the avatar reports the wanted map.
    const std::string_view isolationTargetMap = IsAttacker() ? "4/2" : "5/1";
    if (avatar.MapId() != isolationTargetMap && Due(nextMapCycle, 1)) avatar.RequestLoadTestSetMap(isolationTargetMap);
    if (!Due(nextIsolationProbe, 5)) return;

    const auto captains = Scene::All<NetworkPlayerAvatar>();
    const auto foreign = std::ranges::count_if(
        captains, [&](const NetworkPlayerAvatar* other) { return other->MapId() != avatar.MapId(); });
    Log::Info("[PVP_ISOLATION] localMap={} visiblePlayers={} foreignPlayers={} spawned={}", avatar.MapId(),
              captains.size(), foreign, Net::Client::SpawnedCount());
    avatar.RequestLoadTestPvpIsolationProbe();
}

void LocalLoadTestDriver::Hunt(NetworkPlayerAvatar& avatar) {
    if (avatar.IsSunk()) {
        if (Due(nextRespawn, 1)) avatar.RequestRespawn();
        return;
    }
    // Clearing the quarry while logging makes each sinking count once.
    if (quarry && quarry->IsSunk()) Log::Info("[HUNT] sunk={}", std::exchange(quarry, nullptr)->NetworkId());

    auto* ship = World::PlayerShipComponent<World::ClickToMoveShip>();
    // Without a ship the target stays null too, so the return below also guards the later uses of
    // the ship.
    const NetworkNpcAvatar* target = ship ? NearestPirate(ship->Owner().Position()) : nullptr;
    if (!target) return;

    const Vec3 targetPosition = target->Owner().Position();
    if (Due(nextMove, Random::Float(2.5f, 4.5f))) {
        // Picks a point 6 to 11 units from the pirate in a random direction. That lies within the
        // firing distance of 15, so a bot that gets there can shoot if the pirate stays put.
        const Vec2 offset = Math::Normalized(Random::InsideUnitCircle()) * Random::Float(6, 11);
        ship->SetDestination(targetPosition + Vec3(offset.x, 0, offset.y));
    }
    // Distance is tested first, so being out of range doesn't use up the attack timer.
    if (Math::FlatDistance(ship->Owner().Position(), targetPosition) <= FiringDistance &&
        Due(nextAttack, Random::Float(1.6f, 2.4f))) {
        avatar.RequestBroadside(*target, BasicShot, false);
        quarry = target;
    }
}

}
