/*
 * Keeps the server's seas stocked with computer-driven ships. Every two seconds OnFrame collects
 * the maps that have captains, tops up the fleets of the public ones, drops maps left empty for a
 * minute and then looks after the dragon. Tutorial and bonus ships are instead launched on request
 * through the Ensure methods. All ships pass through Launch, and RegisterNpcSunk decides by type
 * and map what follows a sinking. The state of each map sits in worlds, while the dragon is held
 * apart from it, so filling or clearing a map does not touch it.
 */
#include "online/session/NetworkNpcWorldManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/net/Server.h"
#include "engine/net/Time.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/MapInterestManagement.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/rules/MapNumbers.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcWorldManager.h"
#include "world/rules/MapExtent.h"
#include "world/rules/NpcIdentityCatalog.h"

#include <set>

namespace Galeborne::Online {

using namespace World;

namespace {

using Ships = std::vector<Handle<NetworkNpcAvatar>>;

constexpr double CycleSeconds = 2;
/// How long the ships of a map outlast its last captain.
constexpr double EmptyMapSeconds = 60;
constexpr int SpawnAttempts = 40;
constexpr float NpcSpacing = 9;
constexpr float PlayerSpacing = 16;
constexpr float Height = MapExtent::SailingHeight;
constexpr Vec3 DragonLair{-28, Height, -24};
constexpr int32_t PirateKillsForAdmiral = 2;

bool IsAfloat(const NetworkNpcAvatar* ship) {
    // A null ship counts as not afloat, so callers can pass handles without a test of their own.
    return ship && !ship->IsSunk();
}

void Remove(NetworkNpcAvatar* ship) {
    if (ship && ship->IsServer()) Net::Server::Destroy(*ship);
}

void RemoveAll(Ships& ships) {
    // The list is emptied before the first ship is destroyed, so nothing that runs during
    // destruction finds a half-cleared list.
    for (NetworkNpcAvatar* ship : std::exchange(ships, {})) Remove(ship);
}

void RequestRebuild() {
    if (auto* interest = MapInterestManagement::Instance()) interest->RequestWorldRebuild();
}

std::string NameOn(const std::string& map, NpcArchetype type) {
    const auto [level, column] = ParseMap(map);
    return NpcIdentityCatalog::GetName(type, level, column);
}

bool IsSpawnClear(Vec3 candidate, const std::string& map, const Ships& existing) {
    const auto within = [candidate](const Component* other, float spacing) {
        return glm::distance(other->Owner().Position(), candidate) < spacing;
    };
    // Sunk ships do not block a place. Captains are looked up across the whole scene and so must
    // be filtered by map, while the ship list already belongs to one map.
    return std::ranges::none_of(
               existing, [&](const NetworkNpcAvatar* ship) { return IsAfloat(ship) && within(ship, NpcSpacing); }) &&
           std::ranges::none_of(Scene::All<NetworkPlayerAvatar>(), [&](const auto* captain) {
               return captain->MapId() == map && within(captain, PlayerSpacing);
           });
}

Vec3 FindSafeSpawnPoint(const std::string& map, const Ships& existing) {
    Vec3 point;
    // Gives up after 40 tries and returns the last point drawn, clear or not, so a crowded map
    // still gets its ship.
    for (int attempt = 0; attempt < SpawnAttempts; ++attempt) {
        point = NetworkNpcAvatar::RandomPoint(map);
        if (IsSpawnClear(point, map, existing)) break;
    }
    return point;
}

Vec3 BonusWavePoint(const std::string& map, int32_t index, int32_t count) {
    // Spreads the wave evenly round the origin, half a step off the axis, on alternating radii.
    // With four ships, index 0 lies at 45 degrees and radius 7, about (4.95, 4.95), and index 1 at
    // 135 degrees and radius 11, about (-7.78, 7.78). The point is then clamped and moved to
    // navigable water.
    const float angle = 2 * Math::Pi / static_cast<float>(count) * (static_cast<float>(index) + 0.5f);
    const float radius = index % 2 == 0 ? 7 : 11;
    const Vec3 point = MapExtent::ClampNpcPosition({std::cos(angle) * radius, Height, std::sin(angle) * radius});
    return IslandWorldSystem::FindNearestNavigable(point, map, 2.7f);
}

Files::Path DragonDefeatPath() {
    return Engine::DataFolder() / "dragon-defeated-window.txt";
}

bool WasDragonDefeated(int64_t window) {
    if (!Files::Exists(DragonDefeatPath())) return false;
    // A record that cannot be read counts as no defeat, so the dragon appears rather than being
    // lost for the window.
    const auto record = Files::Read(DragonDefeatPath());
    if (!record) Log::Warning("[DRAGON] Defeat record unavailable: cannot read {}", DragonDefeatPath().string());
    return record && Text::ParseInt64(*record) == window;
}

}

int32_t NetworkNpcWorldManager::BonusWaveShipCount(std::string_view color, int32_t wave) {
    return NpcFleetRules::BonusWaveShipCount(color, wave);
}

void NetworkNpcWorldManager::OnCreate() {
    instance = this;
}

void NetworkNpcWorldManager::OnFrame() {
    // The empty template is checked before the time, and nextPopulationCheck moves only when a
    // pass really runs, so the first pass comes as soon as the server is ready.
    if (!Net::Server::Active() || npcTemplate.empty() || Net::Time() < nextPopulationCheck) return;
    const double now = Net::Time();
    nextPopulationCheck = now + CycleSeconds;

    std::set<std::string> activeMaps;
    for (const auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (captain->IsServerInitialized()) activeMaps.insert(captain->MapId());
    for (const std::string& map : activeMaps) {
        // Private maps are stamped as well, which keeps their ships from the cleanup, but they get
        // no resident population.
        worlds[map].lastActiveAt = now;
        if (MapWorldManager::IsPrivateMapId(map)) continue;
        EnsurePopulation(map);
        if (NpcWorldManager::AdmiralSystemEnabled()) BroadcastStatus(map, "", 0);
    }
    // Has to follow the stamping above, so that a map with a captain on it is not taken for an
    // empty one.
    CleanupInactiveMaps(now);
    UpdateDragon();
}

Ships& NetworkNpcWorldManager::ShipsOf(const std::string& map) {
    // Creates the entry for an unknown map. The reference stays good while other maps are added,
    // because std::map does not move its elements, but not once this map's own entry is erased.
    Ships& ships = worlds[map].ships;
    // Ships whose destruction has been requested are dropped too, since they may still exist for a
    // while. This is where ships that Remove destroyed leave the list.
    std::erase_if(ships, [](const NetworkNpcAvatar* ship) { return !ship || ship->Owner().IsDestroyRequested(); });
    return ships;
}

NetworkNpcAvatar* NetworkNpcWorldManager::Launch(const std::function<void(NetworkNpcAvatar&)>& configure) {
    const Entity* entity = Scene::Instantiate(npcTemplate);
    auto* ship = entity ? entity->Get<NetworkNpcAvatar>() : nullptr;
    if (!ship) return nullptr;
    // Runs before the network spawn, so map, name and position are set by the time the ship is
    // spawned. It is called at once and not kept, so callers may capture locals by reference.
    configure(*ship);
    Net::Server::Spawn(*ship);
    return ship;
}

void NetworkNpcWorldManager::EnsurePopulation(const std::string& map) {
    Ships& ships = ShipsOf(map);
    const NpcFleetRules::Population population = NpcFleetRules::GetPopulation(map);
    for (size_t kind = 0; kind < population.size(); ++kind)
        ReconcileType(map, ships, NpcFleetRules::ResidentKinds[kind], population[kind]);
}

void NetworkNpcWorldManager::ReconcileType(const std::string& map, Ships& ships, NpcArchetype type, int32_t desired) {
    // Sunk ships count: they respawn by themselves.
    int32_t count = 0;
    // With three desired and five present, the fourth and fifth are removed and count ends at
    // five, so the loop below launches nothing. With one present it launches two.
    for (NetworkNpcAvatar* ship : ships)
        if (ship && ship->Archetype() == type && ++count > desired) Remove(ship);
    for (; count < desired; ++count)
        ships.emplace_back(Launch([&](NetworkNpcAvatar& ship) {
            // The list already holds the ships launched earlier in this loop, so each new one
            // keeps its distance from them.
            ship.Configure(map, NameOn(map, type), type, FindSafeSpawnPoint(map, ships));
        }));
}

void NetworkNpcWorldManager::CleanupInactiveMaps(double now) {
    for (auto entry = worlds.begin(); entry != worlds.end();) {
        Waters& waters = entry->second;
        // An entry made outside the population pass has no stamp yet. It starts its minute now
        // instead of being erased on first sight.
        if (!waters.lastActiveAt) waters.lastActiveAt = now;
        // A map last visited at 100 is still kept at 158 and goes at 160.
        if (now - *waters.lastActiveAt < EmptyMapSeconds) {
            ++entry;
            continue;
        }
        RemoveAll(waters.ships);
        entry = worlds.erase(entry);
    }
}

void NetworkNpcWorldManager::RegisterNpcSunk(std::string map, NpcArchetype type, NetworkPlayerAvatar* killer,
                                             Vec3 position, NetworkNpcAvatar& npc) {
    if (type == NpcArchetype::Dragon) {
        // Only the dragon now held counts, so a leftover from an earlier window cannot record a
        // defeat for this one.
        if (&npc != dragon.Get()) return;
        RecordDragonDefeat();
        Remove(std::exchange(dragon, nullptr));
    } else if (MapWorldManager::IsBonusMapId(map)) {
        OnBonusShipSunk(map, killer, npc);
    } else if (MapWorldManager::IsTutorialMapId(map)) {
        if (killer) killer->ServerNotifyTutorialNpcSunk();
        Remove(&npc);
    } else if (NpcWorldManager::AdmiralSystemEnabled()) {
        // Other resident ships need nothing here: they stay in the list and come back by
        // themselves.
        if (type == NpcArchetype::Pirate) CountTowardsAdmiral(map, position);
        if (type == NpcArchetype::Admiral) OnAdmiralSunk(map, npc);
    }
}

void NetworkNpcWorldManager::OnBonusShipSunk(const std::string& map, NetworkPlayerAvatar* killer,
                                             NetworkNpcAvatar& npc) {
    // Counts only ships afloat, so the ship just sunk must already be marked as sunk when this is
    // called. In a wave of four the last sinking gives 0, and that alone reports the wave as
    // finished.
    const auto remaining = static_cast<int32_t>(std::ranges::count_if(ShipsOf(map), IsAfloat));
    if (killer) {
        killer->ServerSetBonusWaveShips(remaining, BonusWaveShipCount(killer->BonusMapColor(), killer->BonusMapWave()));
        if (remaining == 0) killer->ServerNotifyBonusNpcSunk(npc.LifeOperationId());
    }
    Remove(&npc);
}

void NetworkNpcWorldManager::ResetTutorialTargets(const std::string& map) {
    if (MapWorldManager::IsTutorialMapId(map)) RemoveAll(ShipsOf(map));
}

void NetworkNpcWorldManager::EnsureTutorialTarget(const std::string& map, NetworkPlayerAvatar* trainee) {
    if (!MapWorldManager::IsTutorialMapId(map) || npcTemplate.empty() || !trainee || trainee->MapId() != map) return;
    Ships& ships = ShipsOf(map);
    // One target afloat is enough, so repeated calls change nothing until it is sunk or removed.
    if (std::ranges::any_of(ships, IsAfloat)) return;

    const Vec3 heading = Math::Flat(trainee->Owner().Forward());
    const Vec3 ahead = Math::SquaredLength(heading) < 0.01f ? Axis::Forward : Math::Normalized(heading);
    const Vec3 point =
        MapExtent::ClampNpcPosition(trainee->Owner().Position() + ahead * 9.0f + glm::cross(Axis::Up, ahead) * 3.0f);
    ships.emplace_back(
        Launch([&](NetworkNpcAvatar& ship) { ship.ConfigureTutorial(map, {point.x, Height, point.z}); }));
    RequestRebuild();
}

void NetworkNpcWorldManager::EnsureBonusTarget(const std::string& map, NetworkPlayerAvatar* captain,
                                               std::string_view color, int32_t wave) {
    if (!MapWorldManager::IsBonusMapId(map) || npcTemplate.empty() || !captain || captain->MapId() != map) return;
    Ships& ships = ShipsOf(map);
    const int32_t count = BonusWaveShipCount(color, wave);
    // A new wave starts only when no ship of the old one is afloat, so calling this in mid-battle
    // adds none. Remaining wrecks are cleared first, so that they do not count in the size
    // reported below.
    if (std::ranges::none_of(ships, IsAfloat)) {
        RemoveAll(ships);
        for (int32_t index = 0; index < count; ++index)
            ships.emplace_back(Launch([&](NetworkNpcAvatar& ship) {
                ship.ConfigureBonus(map, color, wave, BonusWavePoint(map, index, count));
            }));
        RequestRebuild();
    }
    // Sent even when nothing was launched, so a captain who asks again still learns the state of
    // the wave.
    captain->ServerSetBonusWaveShips(static_cast<int32_t>(ships.size()), count);
}

void NetworkNpcWorldManager::ClearBonusTargets(const std::string& map) {
    if (!MapWorldManager::IsBonusMapId(map)) return;
    // Takes the whole entry out of worlds before destroying its ships, so the map starts afresh
    // next time. An unknown map yields an empty node and no rebuild.
    auto removed = worlds.extract(map);
    if (!removed) return;
    RemoveAll(removed.mapped().ships);
    RequestRebuild();
}

void NetworkNpcWorldManager::UpdateDragon() {
    const int64_t window = NpcFleetRules::DragonWindowAt(Clock::UtcNow().UnixSeconds());
    // Everything below runs once per window. The stored window is lost on a restart, which is why
    // the defeat is also kept in a file.
    if (window == dragonWindow) return;
    dragonWindow = window;
    // The old dragon goes when the window changes, beaten or not, so there is at most one.
    Remove(std::exchange(dragon, nullptr));
    if (!WasDragonDefeated(window)) SpawnDragon(NpcFleetRules::DragonMapFor(window));
}

void NetworkNpcWorldManager::SpawnDragon(const std::string& map) {
    const Vec3 position = IslandWorldSystem::FindNearestNavigable(DragonLair, map, 6);
    dragon = Launch([&](NetworkNpcAvatar& ship) {
        ship.Configure(map, NpcIdentityCatalog::GetName(NpcArchetype::Dragon, 9, 1), NpcArchetype::Dragon, position);
    });
    Log::Info("[DRAGON] window={} map={} position=({:.2f}, {:.2f}, {:.2f})", dragonWindow, map, position.x, position.y,
              position.z);
    for (auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (captain->IsServerInitialized())
            captain->ServerShowAdmiralWarning(fmt::format("Ejderha {} haritasında görüldü!", map), 10);
}

void NetworkNpcWorldManager::RecordDragonDefeat() const {
    try {
        // A failed write is only logged. The dragon still stays away for this window while the
        // server runs, because UpdateDragon acts on a change of window alone.
        Files::WriteAtomically(DragonDefeatPath(), std::to_string(dragonWindow));
    } catch (const std::system_error& error) {
        Log::Error("[DRAGON] Cannot save defeat: {}", error.what());
    }
}

void NetworkNpcWorldManager::CountTowardsAdmiral(const std::string& map, Vec3 position) {
    Waters& waters = worlds[map];
    // Pirates sunk while an admiral is about do not count towards the next one.
    if (waters.admiral) return;
    // The first pirate makes the count 1 and announces one more to go. The second reaches 2,
    // resets the count and brings the admiral to the spot where that pirate sank.
    if (++waters.pirateKills < PirateKillsForAdmiral) {
        BroadcastStatus(map, fmt::format("ADMİRAL İÇİN {} KORSAN KALDI", PirateKillsForAdmiral - waters.pirateKills),
                        4);
        return;
    }
    waters.pirateKills = 0;
    waters.admiral = Launch([&](NetworkNpcAvatar& ship) {
        ship.Configure(map, NameOn(map, NpcArchetype::Admiral), NpcArchetype::Admiral, position);
    });
    // The admiral also joins the map's list, so the cleanup of an empty map removes it with the
    // others.
    waters.ships.push_back(waters.admiral);
    BroadcastStatus(map, "ADMİRAL ORTAYA ÇIKTI", 10);
}

void NetworkNpcWorldManager::OnAdmiralSunk(const std::string& map, NetworkNpcAvatar& npc) {
    Waters& waters = worlds[map];
    waters.pirateKills = 0;
    // Cleared before the broadcast, which reads both fields: captains are then told that no
    // admiral is active and that two pirates are needed again.
    waters.admiral = nullptr;
    BroadcastStatus(map, "ADMİRAL BATIRILDI • SAYAÇ SIFIRLANDI", 6);
    Remove(&npc);
}

void NetworkNpcWorldManager::BroadcastStatus(const std::string& map, const std::string& announcement, float duration) {
    const Waters& waters = worlds[map];
    const bool active = IsAfloat(waters.admiral);
    // With one pirate sunk this is 1, and while an admiral is afloat it is 0. Callers must change
    // the counters before calling.
    const int32_t remaining = active ? 0 : std::max(0, PirateKillsForAdmiral - waters.pirateKills);
    for (auto* captain : Scene::All<NetworkPlayerAvatar>())
        if (captain->MapId() == map) captain->ServerSetAdmiralStatus(remaining, active, announcement, duration);
}

}
