/*
 * Fills the scene's fleet at the start by cloning a ship that was placed in it, then deals out the
 * kinds again and refreshes the ships afloat whenever the map changes. A new ship gets its
 * position first, then its kind, and last the values of the current map, which are looked up by
 * that kind. The map is read through its own manager, and without one a default map definition
 * stands in.
 */
#include "world/NpcWorldManager.h"

#include "combat/CombatReward.h"
#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "world/MapSpawnSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"
#include "world/NpcVisibilityController.h"
#include "world/rules/MapExtent.h"
#include "world/rules/NpcBalance.h"
#include "world/rules/NpcIdentityCatalog.h"

#include <array>

namespace Galeborne::World {

namespace {

// The order is shared by the mixes, by the counts in OnStart and by the dealing in AdaptToMap, so
// a kind added or moved here must be changed there as well.
constexpr std::array Kinds{NpcArchetype::Pirate, NpcArchetype::Trader, NpcArchetype::Guard, NpcArchetype::Elite};
/// How many ships there are of each of the `Kinds`.
using Mix = std::array<int, Kinds.size()>;

// Each mix adds up to 25 ships, so a change of column redistributes the kinds of a full fleet
// without spawning or removing a ship. AdaptToMap counts the entries down to exactly zero, so each
// must be at least 1.
constexpr Mix MixOf(int column) {
    if (column == 1) return {13, 6, 4, 2};
    return column == 3 ? Mix{10, 5, 7, 3} : Mix{12, 6, 5, 2};
}

MapDefinition CurrentMap() {
    const MapWorldManager* maps = MapWorldManager::Instance();
    return maps ? maps->Current() : MapDefinition{};
}

bool IsAdmiral(const NpcShipController* ship) {
    return ship->Archetype() == NpcArchetype::Admiral;
}

}

Vec3 NpcWorldManager::FindSafeSpawnPoint(float height) {
    return instance ? instance->FindSafePoint(height) : MapSpawnSystem::RandomPoint(height);
}

Vec3 NpcWorldManager::FindSafePoint(float height) const {
    for (int attempt = 0; attempt < spawnAttempts; ++attempt) {
        const Vec3 candidate = MapSpawnSystem::RandomPoint(height);
        if (IsSafe(candidate)) return candidate;
    }
    // With all attempts refused, an unchecked point is taken, so a crowded map still yields a
    // position but without the clearances.
    return MapSpawnSystem::RandomPoint(height);
}

bool NpcWorldManager::IsSafe(Vec3 candidate) const {
    return std::ranges::none_of(Scene::All<Combat::Damageable>(), [&](const Combat::Damageable* ship) {
        // Dead ships block nothing, and height is ignored. At the default clearances a point 12
        // units away passes if the ship is an NPC (12 is not below 5) and fails if it is a captain
        // (12 is below 20).
        const float clearance = ship->Faction() == Combat::CombatFaction::Player ? playerClearance : shipClearance;
        return !ship->IsDead() && Math::FlatDistance(ship->Owner().Position(), candidate) < clearance;
    });
}

void NpcWorldManager::ConfigureForCurrentMap(NpcShipController& ship) {
    const auto [level, column] = CurrentMap();
    const NpcArchetype type = ship.Archetype();
    ship.ConfigureArchetype(type, level);
    ship.ApplyBalancedDamage(NpcBalance::Damage(type, level, column));
    ship.ApplyMapBehaviour(level, column);
    ship.SetDisplayName(NpcIdentityCatalog::GetName(type, level, column));
    ship.Owner().Ensure<Combat::Damageable>().Configure(NpcBalance::Health(type, level, column),
                                                        Combat::CombatFaction::Npc);
    ship.Owner().Ensure<Combat::CombatReward>().Configure(NpcBalance::GoldReward(type, level, column),
                                                          NpcBalance::ExperienceReward(type, level, column));
}

void NpcWorldManager::OnCreate() {
    instance = this;
}

void NpcWorldManager::OnStart() {
    const std::vector<NpcShipController*> placed = Scene::All<NpcShipController>();
    if (placed.empty()) {
        Log::Error("NpcWorldManager: NPC şablonu bulunamadı.");
        SetEnabled(false);
        return;
    }
    shipTemplate = placed.front();
    for (NpcShipController* ship : placed) {
        if (IsAdmiral(ship)) continue;
        ship->Owner().Ensure<NpcVisibilityController>();
        ship->Owner().SetPose(FindSafePoint(ship->Owner().Position().y), MapSpawnSystem::RandomHeading());
        // Counted so that clones continue the numbering: after four placed ships the first clone's
        // name ends in 005.
        ++serial;
    }
    const Mix wanted{pirateCount, traderCount, guardCount, eliteCount};
    for (size_t kind = 0; kind < Kinds.size(); ++kind)
        for (auto count = std::ranges::count(placed, Kinds[kind], &NpcShipController::Archetype); count < wanted[kind];
             ++count)
            Spawn(Kinds[kind], true);

    MapWorldManager::MapChanged.Subscribe(this, [this](const std::string&) { OnMapChanged(); });
    AdaptToMap();
}

NpcShipController& NpcWorldManager::Spawn(NpcArchetype type, bool respawns) {
    // Chosen before cloning, so that the new ship is not itself found in the way.
    const Vec3 position = FindSafePoint(MapExtent::SailingHeight);
    Entity& entity = shipTemplate->Owner().Clone(&Owner());
    entity.SetName(fmt::format("NPC_{}_{:03}", Text::ToUpper(NpcShipController::KindName(type)), ++serial));
    entity.SetPose(position, MapSpawnSystem::RandomHeading());
    entity.Ensure<NpcVisibilityController>();
    auto& ship = entity.Ensure<NpcShipController>();
    // ConfigureForCurrentMap reads the kind back from the ship, so it must be set first; the level
    // of 1 lasts only until that call.
    ship.ConfigureArchetype(type, 1);
    ship.SetRespawnEnabled(respawns);
    ConfigureForCurrentMap(ship);
    return ship;
}

NpcShipController* NpcWorldManager::SpawnForTest(NpcArchetype type) {
    if (!shipTemplate || !IsEnabled()) return nullptr;
    NpcShipController& ship = Spawn(type, false);
    ship.Owner().SetName(ship.Owner().Name() + "_TEST");
    ship.Owner().Add<TestNpcMarker>();
    return &ship;
}

void NpcWorldManager::ClearTestNpcs() {
    for (const auto* marker : Scene::All<TestNpcMarker>(Inactive::Include)) marker->Owner().Destroy();
}

void NpcWorldManager::OnMapChanged() {
    pirateKills = 0;
    admiralActive = false;
    for (const auto* ship : Scene::All<NpcShipController>(Inactive::Include))
        if (IsAdmiral(ship)) ship->Owner().Destroy();
    AdaptToMap();
}

void NpcWorldManager::AdaptToMap() {
    const MapDefinition map = CurrentMap();
    const std::vector<NpcShipController*> ships = Scene::All<NpcShipController>(Inactive::Include);
    Mix unassigned = MixOf(map.Column);
    size_t kind = 0;
    for (NpcShipController* ship : ships) {
        // Kinds are dealt in list order: in column 3 the first ten ships become pirates, the next
        // five traders, then seven guards and three elites. Admirals take no place in the count,
        // and ships left over after the 25th keep their kind.
        if (!IsAdmiral(ship) && kind < Kinds.size()) {
            ship->ConfigureArchetype(Kinds[kind], map.Level);
            if (--unassigned[kind] == 0) ++kind;
        }
        if (!ship->IsSunk()) ConfigureForCurrentMap(*ship);
    }
    Announce(fmt::format("{} • NPC gücü haritaya uyarlandı", map.Id()), 3);
}

void NpcWorldManager::Announce(std::string message, float duration) {
    announcement = std::move(message);
    announcementUntil = Clock::Time() + duration;
}

std::string NpcWorldManager::Announcement() const {
    return Clock::Time() < announcementUntil ? announcement : std::string();
}

int32_t NpcWorldManager::PiratesUntilAdmiral() const {
    return admiralActive ? 0 : std::max(0, pirateKillsForAdmiral - pirateKills);
}

}
