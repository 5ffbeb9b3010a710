#pragma once

#include "engine/core/Rect.h"

#include <string>
#include <string_view>

namespace Galeborne::World {

/// The geometry of the world map window, in the units of its panel.
class WorldMapLayout {
public:
    static constexpr float Width = 600;
    static constexpr float Height = 680;
    static constexpr float CellHeight = 64;
    static constexpr Rect Viewport{48, 132, 504, 384};
    static constexpr Rect Track{560, 132, 16, 384};

    [[nodiscard]] static float MaxScroll(int levels);
    [[nodiscard]] static float ClampScroll(float offset, int levels);
    /// Relative to the viewport, before scrolling.
    [[nodiscard]] static Rect Cell(int level, int column, int levels, int columns);
    /// The scroll that centres a level's row.
    [[nodiscard]] static float FocusOffset(int level, int levels);
    [[nodiscard]] static Rect Thumb(float offset, int levels);
    [[nodiscard]] static float ScrollFromThumb(float top, int levels);

    [[nodiscard]] static std::string OwnerCaption(std::string_view tag);
    [[nodiscard]] static Rect RegionNumberRect(Rect cell, bool hasOwnerCaption);
    [[nodiscard]] static Rect OwnerCaptionRect(Rect cell);
};

}
