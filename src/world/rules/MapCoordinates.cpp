/*
 * Converts between world positions, fractions of the map and the grid labels that players read and
 * type. Positions go through the 0 to 1 fraction to a zero-based cell, and gain 1 only when they
 * are printed. Typed text takes the opposite way, from one-based numbers to the centre of a cell.
 * Positions off the map are clamped to its edge, whereas typed cells off the grid are refused.
 */
#include "world/rules/MapCoordinates.h"

#include "engine/text/Text.h"
#include "world/rules/MapExtent.h"

#include <fmt/format.h>

namespace Galeborne::World {

namespace {

constexpr float MapSize = 2 * MapExtent::HalfSize;
constexpr int Letters = 26;

int CellIndex(float normalized) {
    // The far edge, fraction 1, would give cell 60; the clamp puts it in cell 59.
    return Math::Clamp(Math::FloorToInt(normalized * MapCoordinates::GridSize), 0, MapCoordinates::GridSize - 1);
}

bool IsOnGrid(std::optional<int> oneBased) {
    return oneBased && *oneBased >= 1 && *oneBased <= MapCoordinates::GridSize;
}

// Accepts a number or exactly two letters, in either case: "CH" is 26 * 2 + 7 + 1 = 60. The range
// is left to the caller, so "ZZ" comes back as 676.
std::optional<int> ParseRow(std::string_view text) {
    const std::string row = Text::ToUpper(Text::Trim(text));
    if (const auto number = Text::ParseInt(row)) return number;

    const auto isLetter = [](char letter) { return letter >= 'A' && letter <= 'Z'; };
    if (row.size() != 2 || !isLetter(row[0]) || !isLetter(row[1])) return std::nullopt;
    return Letters * (row[0] - 'A') + (row[1] - 'A') + 1;
}

// Cells are 6 units wide, so cell 1 has its centre at -177 and cell 60 at 177.
float CellCenter(int oneBased) {
    return (static_cast<float>(oneBased) - 0.5f) * (MapSize / MapCoordinates::GridSize) - MapExtent::HalfSize;
}

}

MapCell MapCoordinates::WorldToCell(Vec3 worldPosition) {
    const Vec2 normalized = WorldToNormalized(worldPosition);
    return {CellIndex(normalized.x), CellIndex(normalized.y)};
}

std::string MapCoordinates::ColumnName(int oneBasedIndex) {
    if (!IsOnGrid(oneBasedIndex)) return {};
    const int index = oneBasedIndex - 1;
    return {static_cast<char>('A' + index / Letters), static_cast<char>('A' + index % Letters)};
}

std::string MapCoordinates::Format(Vec3 worldPosition) {
    const MapCell cell = WorldToCell(worldPosition);
    return fmt::format("X: {:02}   Y: {}", cell.Column + 1, ColumnName(cell.Row + 1));
}

std::string MapCoordinates::CompactFormat(Vec3 worldPosition) {
    const MapCell cell = WorldToCell(worldPosition);
    return fmt::format("{:02}/{}", cell.Column + 1, ColumnName(cell.Row + 1));
}

Vec2 MapCoordinates::WorldToNormalized(Vec3 worldPosition) {
    return {Math::Clamp01((worldPosition.x + MapExtent::HalfSize) / MapSize),
            Math::Clamp01((worldPosition.z + MapExtent::HalfSize) / MapSize)};
}

Vec3 MapCoordinates::NormalizedToWorld(float x, float z, float height) {
    return {Math::Clamp01(x) * MapSize - MapExtent::HalfSize, height, Math::Clamp01(z) * MapSize - MapExtent::HalfSize};
}

std::optional<Vec3> MapCoordinates::TryParseDestination(std::string_view xText, std::string_view yText) {
    const auto column = Text::ParseInt(xText);
    const auto row = ParseRow(yText);
    if (!IsOnGrid(column) || !IsOnGrid(row)) return std::nullopt;
    return Vec3(CellCenter(*column), 0, CellCenter(*row));
}

}
