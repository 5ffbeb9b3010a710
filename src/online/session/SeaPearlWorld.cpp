/*
 * Runs the server's side of the barrels, and drives the client's animation from the same frame
 * callback. A tick fills the maps that have collectors, times who stays beside a barrel, and
 * writes a finished dwell to the journal before any payment is tried. The oldest journal entry is
 * then granted through the backend, one at a time; only after success is it removed and the barrel
 * replaced. An entry thus outlives a restart or a failed request, and each retry carries the same
 * id.
 */
#include "online/session/SeaPearlWorld.h"

#include "combat/Damageable.h"
#include "engine/core/Engine.h"
#include "engine/core/Guid.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Files.h"
#include "engine/net/Server.h"
#include "engine/net/Time.h"
#include "engine/physics/Physics.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/SightRangeSystem.h"

namespace Galeborne::Online {

namespace {

constexpr double TickSeconds = 0.1;
constexpr double SnapshotSeconds = 0.4;
// Counted from the end of an attempt, whether it paid or failed, so a failing backend is not
// called on every tick.
constexpr double GrantSpacingSeconds = 1;
/// Added to a captain's dwell when the journal could not be written.
constexpr double JournalRetrySeconds = 5;
// Bounds the work of one TrySpawn call on a crowded map; Replenish tries again on the next tick.
constexpr int SpawnAttempts = 128;
// Part of the position that is journaled and sent; the client's barrel model replaces it with its
// own water height.
constexpr float BarrelHeight = 1.5f;

// A missing resource throws, while text that cannot be read as rules gives the default ones.
// Either way Validate has the last word.
SeaPearlRules LoadRules() {
    const auto text = Files::ReadResource("World/sea-pearls", ".json");
    if (!text) throw std::runtime_error("İnci yapılandırması eksik.");
    SeaPearlRules rules = Json::Read<SeaPearlRules>(*text).value_or(SeaPearlRules{});
    rules.Validate();
    return rules;
}

/// A server shows map 1/1 alone, so only the pirates of 1/1 have their colliders on there, and every captain has.
/// Colliders alone would let a barrel lie inside a pirate of another map, and keep it from water where a ship of
/// another map lies: ships are asked for by their map, whether their colliders are on or not.
bool ShipOfMapTouches(Vec3 center, float radius, const std::string& map) {
    const auto touches = [&](const Entity& ship) {
        return std::ranges::any_of(ship.GetAllInChildren<Collider>(), [&](const Collider* collider) {
            return !collider->isTrigger && Physics::Touches(*collider, center, radius);
        });
    };
    // A sunk pirate does not keep a barrel away.
    const auto pirate = [&](const NetworkNpcAvatar* npc) {
        return npc->MapId() == map && !npc->IsSunk() && touches(npc->Owner());
    };
    const auto captain = [&](const NetworkPlayerAvatar* avatar) {
        return avatar->MapId() == map && touches(avatar->Owner());
    };
    return std::ranges::any_of(Scene::Each<NetworkNpcAvatar>(), pirate) ||
           std::ranges::any_of(Scene::Each<NetworkPlayerAvatar>(), captain);
}

/// Whatever can be shot is a ship, asked for above, or a tower, which is a trigger.
bool OtherColliderTouches(Vec3 center, float radius) {
    return std::ranges::any_of(
        Physics::OverlapSphere(center, radius, AllLayers, Physics::Triggers::Ignore),
        [](const Collider* collider) { return !collider->Owner().GetInParents<Combat::Damageable>(); });
}

/// A server builds no islands, so colliders alone would miss the land.
bool IsOpenWater(Vec3 point, const std::string& map) {
    constexpr float Radius = 1;
    // One unit up, the sphere of radius 1 just reaches down to the point itself.
    const Vec3 center = point + Axis::Up;
    return !World::IslandWorldSystem::IsBlocked(point, map, World::NpcSeaRoute::Clearance) &&
           !ShipOfMapTouches(center, Radius, map) && !OtherColliderTouches(center, Radius);
}

}

void SeaPearlWorld::OnCreate() {
    // Set before the rules are loaded, so Instance() answers even when the feature is disabled.
    instance = this;
    try {
        rules = LoadRules();
    } catch (const std::runtime_error& error) {
        disabledByError = true;
        Log::Error("SeaPearl configuration: {}", error.what());
    }
}

void SeaPearlWorld::OnFrame() {
    if (disabledByError) return;
    if (Net::Server::Active() && Net::Time() >= nextTick) {
        // Counted from now and not from the missed time, so a long stall is followed by one tick
        // and not by a burst.
        nextTick = Net::Time() + TickSeconds;
        // Opened on the first server tick, so a process that is only a client never touches the
        // file. On failure `journal` stays empty and the next line skips the tick.
        if (!journal) OpenJournal();
        if (journal) ServerTick();
    }
    AnimateVisuals();
}

void SeaPearlWorld::OpenJournal() {
    try {
        journal.emplace(Engine::DataFolder() / "sea-pearl-pending-v1.json");
        Log::Info("SeaPearl server ready: tiers 10/11/12; immediate relocation; pending={}", journal->Rewards().size());
    } catch (const std::runtime_error& error) {
        disabledByError = true;
        Log::Error("SeaPearl journal unavailable; collection disabled: {}", error.what());
    }
}

void SeaPearlWorld::ServerTick() {
    std::map<std::string, Captains> collectorsByMap;
    for (auto* captain : Scene::Each<NetworkPlayerAvatar>())
        if (captain->CanCollectSeaPearls() && !World::MapWorldManager::IsPrivateMapId(captain->MapId()))
            collectorsByMap[captain->MapId()].push_back(captain);

    // Only maps with a collector are filled, and `worlds` gains its region here on the first
    // visit.
    for (const auto& [map, collectors] : collectorsByMap) Replenish(map, worlds[map]);
    for (auto& [map, region] : worlds) {
        // A map that everyone has left gets an empty list, which makes TimeDwell drop the
        // candidate; otherwise an old dwell could be resumed on return.
        const Captains& collectors = collectorsByMap[map];
        for (Pearl& pearl : region.pearls)
            if (!pearl.reserved) TimeDwell(map, pearl, collectors);
    }

    // RemoveOldest takes whatever is in front, so a second grant must not start while one is
    // running. The entry is passed by value because the coroutine still needs it after the journal
    // has dropped it.
    if (!rewardInFlight && !journal->Rewards().empty() && Net::Time() >= nextRetry)
        ProcessReward(journal->Rewards().front());

    if (Net::Time() < nextSnapshot) return;
    nextSnapshot = Net::Time() + SnapshotSeconds;
    for (const auto& [map, collectors] : collectorsByMap)
        for (NetworkPlayerAvatar* captain : collectors) SendSnapshot(*captain);
}

void SeaPearlWorld::Replenish(const std::string& map, Region& region) {
    const int32_t population = rules.Population(map);
    // Reserved barrels count too, so an unpaid one is not replaced early.
    while (std::ssize(region.pearls) < population)
        if (!TrySpawn(map, region)) return;
}

bool SeaPearlWorld::TrySpawn(const std::string& map, Region& region) const {
    std::vector<Vec3> occupied;
    for (const Pearl& pearl : region.pearls) occupied.push_back(pearl.position);
    // Every captain on the map counts here, including those who cannot collect at the moment, so
    // no barrel appears on top of one.
    for (const auto* captain : Scene::Each<NetworkPlayerAvatar>())
        if (captain->MapId() == map) occupied.push_back(captain->Owner().Position());

    const float extent = rules.SpawnExtent();
    for (int attempt = 0; attempt < SpawnAttempts; ++attempt) {
        const Vec3 point{Random::Float(-extent, extent), BarrelHeight, Random::Float(-extent, extent)};
        if (!rules.ValidPoint(point, region.lastCollectedPosition, occupied) || !IsOpenWater(point, map)) continue;
        region.pearls.push_back({.id = Guid::NewText(), .position = point});
        // Only the first replacement has to keep away from the collected spot; a failed search
        // leaves the position for the next try.
        region.lastCollectedPosition.reset();
        return true;
    }
    return false;
}

// Times one captain per barrel. Whoever is timed keeps the turn while in reach, even if others
// arrive. If A enters at 10 and B at 11, and A leaves at 12, B is timed from 12: the earlier
// second does not count.
void SeaPearlWorld::TimeDwell(const std::string& map, Pearl& pearl, const Captains& collectors) {
    const NetworkPlayerAvatar* newcomer = nullptr;
    bool candidateStays = false;
    for (const NetworkPlayerAvatar* captain : collectors) {
        if (!rules.CanCollect(map, captain->MapId(), true, pearl.position, captain->Owner().Position())) continue;
        candidateStays = candidateStays || captain->PlayerId() == pearl.candidate;
        if (!newcomer) newcomer = captain;
    }
    const double now = Net::Time();
    if (!candidateStays) {
        pearl.candidate = newcomer ? newcomer->PlayerId() : "";
        pearl.enteredAt = now;
    }
    if (pearl.candidate.empty() || now - pearl.enteredAt < rules.dwellSeconds) return;

    // Reserved only once the entry is saved; from then on ServerTick no longer times this barrel,
    // so it cannot be journaled twice.
    pearl.reserved =
        journal->Append({pearl.id, pearl.candidate, map, {pearl.position.x, pearl.position.y, pearl.position.z}});
    // A start in the future makes the elapsed time negative: with a dwell of 2 seconds the next
    // attempt comes after 7, provided the captain stays.
    if (!pearl.reserved) pearl.enteredAt = now + JournalRetrySeconds;
}

void SeaPearlWorld::SendSnapshot(NetworkPlayerAvatar& captain) {
    std::vector<std::string> ids;
    std::vector<Vec3> positions;
    for (const Pearl& pearl : worlds[captain.MapId()].pearls) {
        // The two lists grow together, since the client pairs them by index. What is left out
        // disappears there, so an empty snapshot is sent as well.
        if (!World::SightRangeSystem::IsWithinSight(captain.Owner().Position(), pearl.position)) continue;
        ids.push_back(pearl.id);
        positions.push_back(pearl.position);
    }
    captain.ServerPearlSnapshot(captain.MapId(), std::move(ids), std::move(positions));
}

Task<> SeaPearlWorld::ProcessReward(SeaPearlJournal::PendingReward reward) {
    // Cleared on every way out of the coroutine; if it stayed set, no further reward would be
    // paid.
    const ScopedFlag inFlight(rewardInFlight);
    try {
        co_await Grant(std::move(reward));
    } catch (const std::exception& error) {
        Log::Warning("SeaPearl reward will retry with same ID: {}", error.what());
    }
    nextRetry = Net::Time() + GrantSpacingSeconds;
}

Task<> SeaPearlWorld::Grant(SeaPearlJournal::PendingReward reward) {
    const auto granted = co_await HttpEconomyAuthority::GrantNpcRewardAsync(
        reward.playerId, {.pearls = 1}, reward.id, "Deniz incisi toplandı", "Denizden 1 inci toplandı.", reward.map);
    // The world or the server may have stopped during the wait, so both are checked first.
    // RemoveOldest comes last and runs only after a successful grant; if it cannot save, the entry
    // stays and the grant is repeated with the same id.
    if (!IsAlive() || !Net::Server::Active() || !granted.Success || !journal->RemoveOldest()) co_return;
    // Done before the balance is fetched, so a slow or failed lookup does not hold up the new
    // barrel.
    Relocate(reward);

    const auto balance = co_await HttpEconomyAuthority::GetServerEconomyAsync(reward.playerId);
    if (!IsAlive() || !Net::Server::Active()) co_return;
    for (auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (balance && captain->OwnerConnection() && captain->PlayerId() == reward.playerId)
            captain->ServerPearlBalance(*balance);
    Log::Info("SeaPearl collected: map={}; operation={}; +1 pearl; relocated immediately", reward.map, reward.id);
}

void SeaPearlWorld::Relocate(const SeaPearlJournal::PendingReward& reward) {
    Region& region = worlds[reward.map];
    // Finds nothing when the entry dates from before a restart, as `worlds` starts empty then.
    std::erase_if(region.pearls, [&](const Pearl& pearl) { return pearl.id == reward.id; });
    // Must precede TrySpawn, which reads it to keep the replacement away.
    region.lastCollectedPosition = Vec3(reward.position.x, reward.position.y, reward.position.z);
    if (std::ssize(region.pearls) < rules.Population(reward.map)) TrySpawn(reward.map, region);
    for (auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (captain->OwnerConnection() && captain->MapId() == reward.map)
            captain->ServerPearlCollected(reward.map, reward.id);
}

}
