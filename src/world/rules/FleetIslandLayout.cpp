/*
 * Holds the fixed positions of the fleet islands and their towers, and looks them up by map id,
 * owner slot or tower index.
 */
#include "world/rules/FleetIslandLayout.h"

#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>

namespace Galeborne::World {

namespace {

struct IslandCenter {
    std::string_view MapId;
    float X;
    float Z;
};

// The position in this table is the owner slot: slot 4 is "6/2". Reordering the rows would give
// entries of the ownership lists to other islands.
constexpr std::array<IslandCenter, FleetIslandLayout::OwnerSlotCount> Centers = {{
    {"5/1", -72, -70},
    {"5/2", 0, -82},
    {"5/3", 0, 82},
    {"6/1", 66, 62},
    {"6/2", 74, -64},
    {"6/3", -78, -68},
    {"7/1", -68, 68},
    {"7/2", 78, -72},
    {"7/3", 72, -72},
    {"8/1", -76, -74},
    {"8/2", 72, 72},
    {"8/3", -72, 72},
    {"9/1", 76, -74},
    {"9/2", -68, -74},
    {"9/3", 76, 70},
}};

}

// Indexed like the towers in FleetTowerState, so the order here decides which health belongs to
// which site.
const std::array<Vec3, FleetIslandLayout::TowerCount> FleetIslandLayout::Sites = {{
    {18.88f, 1.08f, -32.0f},
    {31.75f, 2.79f, -10.5f},
    {30.13f, 2.36f, 10.81f},
    {18.5f, 2.31f, 24.5f},
    {11.13f, 2.18f, 29.19f},
    {-10.75f, 2.21f, 29.19f},
    {-18.25f, 2.31f, 24.38f},
    {-24.88f, 2.26f, 18.25f},
    {-29.81f, 2.36f, 10.75f},
    {-31.38f, 2.74f, -10.5f},
    {-17.69f, 1.07f, -31.88f},
    {30.69f, 2.07f, -0.81f},
}};

bool FleetIslandLayout::HasIsland(std::string_view mapId) {
    const auto map = WorldMapTopology::TryParse(mapId);
    return map && map->Level >= FirstLevel;
}

Vec2 FleetIslandLayout::CenterForMap(std::string_view mapId) {
    // Built once, on the first call; slots without a row keep the origin.
    static const auto bySlot = [] {
        std::array<Vec2, WorldMapTopology::SlotCount> centers{};
        for (const IslandCenter& center : Centers)
            centers[WorldMapTopology::SlotOf(center.MapId)] = {center.X, center.Z};
        return centers;
    }();
    return bySlot[WorldMapTopology::SlotOf(mapId)];
}

std::string FleetIslandLayout::OwnerSlotMap(int slot) {
    // A slot outside 0 to 14 makes at() throw.
    return std::string(Centers.at(slot).MapId);
}

std::string FleetIslandLayout::TowerNodeName(int index) {
    return fmt::format("Fleet Tower {:02}", index + 1);
}

}
