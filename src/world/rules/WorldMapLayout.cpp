/*
 * Turns a count of map levels into the positions of cells, scroll offset and scrollbar thumb in
 * the world map window. Grid and thumb both start from the topology's row count, and offsets from
 * a focused level or a dragged thumb pass through ClampScroll. Nothing is stored, so equal
 * arguments give equal geometry.
 */
#include "world/rules/WorldMapLayout.h"

#include "engine/text/Text.h"
#include "world/rules/WorldMapTopology.h"

namespace Galeborne::World {

namespace {

constexpr float MinimumThumbHeight = 24;

float GridHeight(int levels) {
    return static_cast<float>(WorldMapTopology::RowCount(levels)) * WorldMapLayout::CellHeight;
}

/// North is at the top.
float RowTop(int row, int levels) {
    // Row 0 is the southernmost, so it lies lowest: five rows make 320, which puts row 0 at 256
    // and row 4 at 0.
    return GridHeight(levels) - static_cast<float>(row + 1) * WorldMapLayout::CellHeight;
}

}

float WorldMapLayout::MaxScroll(int levels) {
    return std::max(0.0f, GridHeight(levels) - Viewport.height);
}

float WorldMapLayout::ClampScroll(float offset, int levels) {
    return Math::Clamp(offset, 0, MaxScroll(levels));
}

Rect WorldMapLayout::Cell(int level, int column, int levels, int columns) {
    const float width = Viewport.width / static_cast<float>(columns);
    return {width * static_cast<float>(WorldMapTopology::Column(level, column)),
            RowTop(WorldMapTopology::Row(level, column), levels), width, CellHeight};
}

float WorldMapLayout::FocusOffset(int level, int levels) {
    return ClampScroll(RowTop(WorldMapTopology::Row(level, 1), levels) - (Viewport.height - CellHeight) / 2, levels);
}

Rect WorldMapLayout::Thumb(float offset, int levels) {
    const float visible = Viewport.height / std::max(Viewport.height, GridHeight(levels));
    const float height = Math::Clamp(Track.height * visible, MinimumThumbHeight, Track.height);
    const float top = (Track.height - height) * Math::InverseLerp(0, MaxScroll(levels), offset);
    return {Track.x + 2, Track.y + top, Track.width - 4, height};
}

float WorldMapLayout::ScrollFromThumb(float top, int levels) {
    // No travel means that the grid fits the viewport, and the early 0 avoids a division by zero.
    // With 22 levels, 12 rows make 768, the thumb is 192 high, and a top of 228 gives 384 * 96 /
    // 192 = 192.
    const float travel = Track.height - Thumb(0, levels).height;
    return travel <= 0 ? 0 : ClampScroll(MaxScroll(levels) * (top - Track.y) / travel, levels);
}

std::string WorldMapLayout::OwnerCaption(std::string_view tag) {
    return Text::IsBlank(tag) ? "" : '[' + Text::Trim(tag) + ']';
}

Rect WorldMapLayout::RegionNumberRect(Rect cell, bool hasOwnerCaption) {
    // The number's band ends at 33 and the caption's starts at 34, so the two never overlap.
    return hasOwnerCaption ? cell.Sub(4, 3, cell.width - 8, 30) : cell;
}

Rect WorldMapLayout::OwnerCaptionRect(Rect cell) {
    return cell.Sub(4, 34, cell.width - 8, 26);
}

}
