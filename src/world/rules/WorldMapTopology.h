#pragma once

#include "world/rules/MapDefinition.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::World {

/// A step on the world grid, in regions.
struct MapDelta {
    int North = 0;
    int East = 0;

    bool operator==(const MapDelta&) const = default;
};

/// Map ids, and the grid of five rows (south to north) by four columns (west to east) that joins the twenty regions.
class WorldMapTopology {
public:
    static constexpr int LevelCount = 9;
    static constexpr int GridColumns = 4;
    static constexpr int ColumnsPerLevel = 3;
    static constexpr std::string_view DefaultMapId = "1/1";

    [[nodiscard]] static bool IsValid(int level, int column);
    [[nodiscard]] static bool IsValid(std::string_view mapId) { return TryParse(mapId).has_value(); }
    [[nodiscard]] static std::optional<MapDefinition> TryParse(std::string_view value);

    /// For tables by map: every "L/C" has a slot of its own, whether or not that region exists, and all else the last.
    static constexpr int SlotCount = LevelCount * ColumnsPerLevel + 1;
    [[nodiscard]] static int SlotOf(std::string_view mapId);

    /// Always a valid id: a third column that its level lacks becomes the second, anything else invalid the default.
    [[nodiscard]] static std::string Normalize(std::string_view value);
    [[nodiscard]] static std::string CampaignMap(int level, int column);

    /// The twenty regions, by level and then by column.
    [[nodiscard]] static const std::vector<MapDefinition>& Regions();

    [[nodiscard]] static int Row(int level, int column);
    [[nodiscard]] static int Column(int level, int column);
    [[nodiscard]] static int RowCount(int levels);
    [[nodiscard]] static std::optional<std::string> At(int row, int column);
    [[nodiscard]] static std::optional<MapDefinition> Neighbour(MapDefinition map, MapDirection direction);

    /// The step between two regions that touch along an edge; none for any other pair.
    [[nodiscard]] static std::optional<MapDelta> TryDelta(std::string_view current, std::string_view destination);
};

}
