/*
 * Reads map ids and places their regions on the world grid. Text passes through ReadDigits, which
 * checks only the form, and then through IsValid, which knows how many columns a level has. Row
 * and Column hold the placement, and the searches by cell go through the list of regions instead
 * of inverting those formulas. A change to the placement therefore reaches neighbours and deltas
 * by itself, but it must keep one region to a cell.
 */
#include "world/rules/WorldMapTopology.h"

#include <algorithm>
#include <cstdlib>

namespace Galeborne::World {

namespace {

constexpr int LastThreeColumnLevel = 2;

/// The two digits of "L/C", whether or not that region exists.
std::optional<MapDefinition> ReadDigits(std::string_view value) {
    // The length is tested first, so the indexing that follows stays inside the text.
    if (value.size() != 3 || value[1] != '/') return std::nullopt;
    if (value[0] < '1' || value[0] > '9' || value[2] < '1' || value[2] > '3') return std::nullopt;
    return MapDefinition{value[0] - '0', value[2] - '0'};
}

std::optional<MapDefinition> RegionAt(int row, int column) {
    for (const MapDefinition& map : WorldMapTopology::Regions()) {
        if (WorldMapTopology::Row(map.Level, map.Column) == row &&
            WorldMapTopology::Column(map.Level, map.Column) == column)
            return map;
    }
    return std::nullopt;
}

}

bool WorldMapTopology::IsValid(int level, int column) {
    // Levels of 0 and below also get three columns here; the range check in the return turns them
    // away.
    const int columns = level <= LastThreeColumnLevel ? ColumnsPerLevel : ColumnsPerLevel - 1;
    return level >= 1 && level <= LevelCount && column >= 1 && column <= columns;
}

std::optional<MapDefinition> WorldMapTopology::TryParse(std::string_view value) {
    const auto map = ReadDigits(value);
    return map && IsValid(map->Level, map->Column) ? map : std::nullopt;
}

int WorldMapTopology::SlotOf(std::string_view mapId) {
    const auto map = ReadDigits(mapId);
    // "1/1" takes slot 0, "9/3" slot 26, and text that does not parse slot 27.
    return map ? (map->Level - 1) * ColumnsPerLevel + map->Column - 1 : SlotCount - 1;
}

std::string WorldMapTopology::Normalize(std::string_view value) {
    const auto map = ReadDigits(value);
    if (!map) return std::string(DefaultMapId);
    // ReadDigits lets through levels 1 to 9 and columns 1 to 3, so only a missing third column can
    // fail here: "5/3" becomes "5/2".
    return IsValid(map->Level, map->Column) ? map->Id() : MapDefinition{map->Level, ColumnsPerLevel - 1}.Id();
}

std::string WorldMapTopology::CampaignMap(int level, int column) {
    return Normalize(MapDefinition{level, column}.Id());
}

const std::vector<MapDefinition>& WorldMapTopology::Regions() {
    // Built on the first call and then shared; the inner loop relies on IsValid turning false past
    // a level's last column.
    static const std::vector<MapDefinition> regions = [] {
        std::vector<MapDefinition> all;
        for (int level = 1; level <= LevelCount; ++level)
            for (int column = 1; IsValid(level, column); ++column) all.push_back({level, column});
        return all;
    }();
    return regions;
}

int WorldMapTopology::Row(int level, int column) {
    // Level 2 is split: its first region ends row 0, after the three of level 1, and the other two
    // begin row 1. From there on an even level fills the western half of a row and the next odd
    // level the eastern half.
    if (level == 2) return column == 1 ? 0 : 1;
    return level / 2;
}

int WorldMapTopology::Column(int level, int column) {
    if (level == 1) return column - 1;
    if (level == 2) return column == 1 ? 3 : column - 2;
    return level % 2 == 0 ? column - 1 : column + 1;
}

int WorldMapTopology::RowCount(int levels) {
    return std::max(1, levels / 2 + 1);
}

std::optional<std::string> WorldMapTopology::At(int row, int column) {
    const auto map = RegionAt(row, column);
    return map ? std::optional(map->Id()) : std::nullopt;
}

std::optional<MapDefinition> WorldMapTopology::Neighbour(MapDefinition map, MapDirection direction) {
    // Each difference of two comparisons is 1, 0 or -1, so one direction moves along one axis
    // only.
    const int north = (direction == MapDirection::North) - (direction == MapDirection::South);
    const int east = (direction == MapDirection::East) - (direction == MapDirection::West);
    return RegionAt(Row(map.Level, map.Column) + north, Column(map.Level, map.Column) + east);
}

std::optional<MapDelta> WorldMapTopology::TryDelta(std::string_view current, std::string_view destination) {
    const auto from = TryParse(current);
    const auto to = TryParse(destination);
    if (!from || !to) return std::nullopt;

    const MapDelta delta{Row(to->Level, to->Column) - Row(from->Level, from->Column),
                         Column(to->Level, to->Column) - Column(from->Level, from->Column)};
    // The same region sums to 0 and a diagonal to 2, so both are refused. "1/3" to "2/1" stays in
    // row 0 and goes from column 2 to 3, one step east.
    if (std::abs(delta.North) + std::abs(delta.East) != 1) return std::nullopt;
    return delta;
}

}
