#pragma once

#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::World {

/// A cell of the coordinate grid, counted from 0 at the south-west corner.
struct MapCell {
    int Column = 0;
    int Row = 0;

    bool operator==(const MapCell&) const = default;
};

/// The grid by which positions are told to the player: "01" to "60" from the west, "AA" to "CH" from the south.
class MapCoordinates {
public:
    static constexpr int GridSize = 60;

    [[nodiscard]] static MapCell WorldToCell(Vec3 worldPosition);
    /// The two letters of a row; empty outside the grid.
    [[nodiscard]] static std::string ColumnName(int oneBasedIndex);
    [[nodiscard]] static std::string Format(Vec3 worldPosition);
    [[nodiscard]] static std::string CompactFormat(Vec3 worldPosition);

    [[nodiscard]] static Vec2 WorldToNormalized(Vec3 worldPosition);
    [[nodiscard]] static Vec3 NormalizedToWorld(float x, float z, float height);

    /// The centre of the cell that the player typed; the row may be its letters or its number.
    [[nodiscard]] static std::optional<Vec3> TryParseDestination(std::string_view xText, std::string_view yText);
};

}
