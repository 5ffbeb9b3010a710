/*
 * Keeps one record per island in a map at file level and works on it through static calls. Lookups
 * go through IslandOf, which turns away maps without an island, or StandingTower, which also turns
 * away bad indexes and fallen towers. Damage, repair and conquest raise the island's revision
 * through Touch. DirtyMapsSnapshot lists the islands whose revision is ahead of the persisted one,
 * and MarkPersisted closes that gap after a save.
 */
#include "world/rules/FleetTowerState.h"

#include "engine/text/Text.h"

#include <map>
#include <optional>

namespace Galeborne::World {

namespace {

struct Tower {
    float health = FleetTowerState::MaximumHealth;
    double nextShot = 0;
};

struct Island {
    std::array<Tower, FleetTowerState::Count> towers;
    std::string owner;
    std::string ownerName;
    std::string ownerTag;
    std::optional<double> rebuildAt;
    int64_t revision = 0;
    int64_t persistedRevision = 0;
};

std::map<std::string, Island, std::less<>> islands;

/// Null on a map without a fleet island.
Island* IslandOf(std::string_view map) {
    // Even a query adds a record, with full towers and no owner, when the island is first asked
    // for. Pointers to records stay valid as others are added, because std::map does not move its
    // elements, but Reset ends them.
    if (const auto known = islands.find(map); known != islands.end()) return &known->second;
    return FleetIslandLayout::HasIsland(map) ? &islands[std::string(map)] : nullptr;
}

Tower* StandingTower(std::string_view map, int index) {
    if (!FleetTowerState::Valid(map, index)) return nullptr;
    // Valid has confirmed the island, so IslandOf is not null here.
    Tower& tower = IslandOf(map)->towers[index];
    return tower.health > 0 ? &tower : nullptr;
}

bool IsRealAmount(float amount) {
    // Without the finite test, std::min in ApplyDamage would answer a NaN amount with the tower's
    // whole health.
    return std::isfinite(amount) && amount > 0;
}

std::string TextOf(std::string_view map, std::string Island::* field) {
    const Island* island = IslandOf(map);
    return island ? island->*field : std::string();
}

std::vector<std::string> TextsBySlot(std::string Island::* field) {
    std::vector<std::string> texts;
    for (int slot = 0; slot < FleetIslandLayout::OwnerSlotCount; ++slot)
        texts.push_back(TextOf(FleetIslandLayout::OwnerSlotMap(slot), field));
    return texts;
}

}

bool FleetTowerState::Valid(std::string_view map, int index) {
    return FleetIslandLayout::HasIsland(map) && index >= 0 && index < Count;
}

std::vector<float> FleetTowerState::Snapshot(std::string_view map) {
    std::vector<float> health;
    if (const Island* island = IslandOf(map))
        for (const Tower& tower : island->towers) health.push_back(tower.health);
    return health;
}

Vec3 FleetTowerState::Position(std::string_view map, int index) {
    if (!Valid(map, index)) return {};
    const Vec2 center = FleetIslandLayout::CenterForMap(map);
    // The centre's y is the world's z. Tower 0 on "5/2" stands at (9.44, 0.54, -98): half of its
    // site, moved by (0, -82).
    return Vec3(center.x, 0, center.y) + FleetIslandLayout::Sites[index] * FleetIslandLayout::Scale;
}

bool FleetTowerState::CanAttack(std::string_view map, int index, Vec3 attacker, float range) {
    // The distance is flat, so height does not count.
    return StandingTower(map, index) && Math::SquaredFlatDistance(Position(map, index), attacker) <= range * range;
}

bool FleetTowerState::CanHeal(std::string_view map, int index, Vec3 healer, float range) {
    // CanAttack serves here as the test for standing and in range, so the tower is not null
    // afterwards. Neither method looks at ownership; CanUseAmmunition does.
    return CanAttack(map, index, healer, range) && StandingTower(map, index)->health < MaximumHealth;
}

float FleetTowerState::ApplyDamage(std::string_view map, int index, float amount) {
    Tower* tower = StandingTower(map, index);
    if (!tower || !IsRealAmount(amount)) return 0;

    // A hit of 1500 on a tower with 1000 left deals 1000 and leaves exactly 0, which counts as
    // fallen.
    const float applied = std::min(tower->health, amount);
    tower->health -= applied;
    Touch(map);
    return applied;
}

float FleetTowerState::RestoreHealth(std::string_view map, int index, float amount) {
    Tower* tower = StandingTower(map, index);
    if (!tower || !IsRealAmount(amount)) return 0;

    const float before = tower->health;
    // Repairing 5,000,000 at 199,000,000 stops at the maximum and gains 1,000,000. Floats of this
    // size are 16 apart, so 5 added to 150,000,000 rounds away; the gain is then 0 and the
    // revision stays.
    tower->health = static_cast<float>(std::min<double>(MaximumHealth, double{before} + amount));
    const float gain = tower->health - before;
    if (gain > 0) Touch(map);
    return gain;
}

bool FleetTowerState::TryReserveShot(std::string_view map, int index, double now) {
    Tower* tower = StandingTower(map, index);
    if (!tower || now < tower->nextShot) return false;
    // Asking also books the shot: a success at 10 makes calls fail until 13.5. The revision is not
    // raised, as reload times are not part of what Restore takes.
    tower->nextShot = now + DefenseReload;
    return true;
}

bool FleetTowerState::CompleteConquest(std::string_view map, std::string_view fleet, std::string_view fleetName,
                                       std::string_view fleetTag) {
    Island* island = IslandOf(map);
    if (!island || island->rebuildAt) return false;
    // One standing tower is enough to refuse the conquest.
    if (std::ranges::any_of(island->towers, [](const Tower& tower) { return tower.health > 0; })) return false;

    island->owner = fleet;
    island->ownerName = Text::Trim(fleetName);
    island->ownerTag = Text::IsBlank(fleet) ? "" : Text::Trim(fleetTag);
    // Default towers have full health and no reload pending.
    island->towers = {};
    Touch(map);
    return true;
}

void FleetTowerState::TickRebuild(std::string_view map, double now) {
    Island* island = IslandOf(map);
    if (!island || !island->rebuildAt || now < *island->rebuildAt) return;
    island->rebuildAt.reset();
    island->towers = {};
}

std::string FleetTowerState::Owner(std::string_view map) {
    return TextOf(map, &Island::owner);
}

std::string FleetTowerState::OwnerName(std::string_view map) {
    return TextOf(map, &Island::ownerName);
}

std::string FleetTowerState::OwnerTag(std::string_view map) {
    return TextOf(map, &Island::ownerTag);
}

bool FleetTowerState::IsHostile(std::string_view owner, std::string_view fleet) {
    // An island without an owner is hostile to every fleet, even when both texts are empty.
    return owner.empty() || owner != fleet;
}

bool FleetTowerState::CanUseAmmunition(std::string_view owner, std::string_view fleet, bool healing) {
    // Healing works only on the fleet's own island, and other ammunition only on a hostile one.
    return healing != IsHostile(owner, fleet);
}

std::vector<std::string> FleetTowerState::OwnerSnapshot() {
    return TextsBySlot(&Island::owner);
}

std::vector<std::string> FleetTowerState::OwnerNameSnapshot() {
    return TextsBySlot(&Island::ownerName);
}

std::vector<std::string> FleetTowerState::OwnerTagSnapshot() {
    return TextsBySlot(&Island::ownerTag);
}

int64_t FleetTowerState::Revision(std::string_view map) {
    const Island* island = IslandOf(map);
    return island ? island->revision : 0;
}

void FleetTowerState::Touch(std::string_view map) {
    if (Island* island = IslandOf(map)) ++island->revision;
}

void FleetTowerState::Restore(std::string_view map, std::string_view owner, std::string_view ownerName,
                              std::string_view ownerTag, std::span<const float> health, int64_t revision) {
    Island* island = IslandOf(map);
    // The checks come before the first write, so a rejected record leaves the island as it was.
    if (!island || health.size() != Count || revision < 0) return;

    for (size_t index = 0; index < health.size(); ++index) {
        const float saved = health[index];
        // A saved -5 becomes 0, and NaN becomes full health. The reload time starts again at 0.
        island->towers[index] = {.health = std::isfinite(saved) ? Math::Clamp(saved, 0, MaximumHealth) : MaximumHealth};
    }
    const bool owned = !Text::IsBlank(owner);
    island->owner = owner;
    island->ownerName = owned ? Text::Trim(ownerName) : "";
    island->ownerTag = owned ? Text::Trim(ownerTag) : "";
    island->rebuildAt.reset();
    // Equal revisions mark the island as clean.
    island->revision = island->persistedRevision = revision;
}

void FleetTowerState::MarkPersisted(std::string_view map, int64_t revision) {
    // If revision 7 is being saved while a hit raises the island to 8, confirming 7 leaves it
    // dirty. The maximum keeps a late confirmation of an older save from moving the mark back.
    if (Island* island = IslandOf(map)) island->persistedRevision = std::max(island->persistedRevision, revision);
}

std::vector<std::string> FleetTowerState::DirtyMapsSnapshot() {
    std::vector<std::string> dirty;
    for (const auto& [map, island] : islands)
        if (island.revision > island.persistedRevision) dirty.push_back(map);
    return dirty;
}

void FleetTowerState::Reset() {
    islands.clear();
}

}
