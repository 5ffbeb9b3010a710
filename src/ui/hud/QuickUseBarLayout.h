#pragma once

#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The rectangles of the quick-use bar, in HUD units.
class QuickUseBarLayout {
public:
    static constexpr int LeftSlotCount = 6;
    static constexpr int RightSlotCount = 6;
    static constexpr int CenterIndex = LeftSlotCount;
    static constexpr int SlotCount = LeftSlotCount + 1 + RightSlotCount;
    static constexpr float FrameWidth = 620;
    static constexpr float FrameHeight = 224.5f;
    static constexpr float SlotSize = 36;

    /// The size of the bar's picture in the units that its openings are measured in.
    static constexpr float ArtWidth = 2083;
    static constexpr float ArtHeight = 755;

    /// Centred on the toolbar and flush with its bottom edge.
    [[nodiscard]] static Rect Frame(const Rect& combatToolbar);
    /// The frame on the current screen.
    [[nodiscard]] static Rect Frame();

    /// In the lower row.
    [[nodiscard]] static Rect LeftSlot(const Rect& frame, int index);
    /// In the upper row.
    [[nodiscard]] static Rect RightSlot(const Rect& frame, int index);
    [[nodiscard]] static Rect Center(const Rect& frame);
    [[nodiscard]] static Rect Slot(const Rect& frame, int index);

    /// The slots run 1, 2, ... 9, 0 from the left, as on a keyboard.
    [[nodiscard]] static Rect NumberedQuickSlotRect(const Rect& frame, int digit);

    /// Maps a rectangle of the bar's picture into the frame.
    [[nodiscard]] static Rect HudNewRect(const Rect& frame, const Rect& art);
};

}
