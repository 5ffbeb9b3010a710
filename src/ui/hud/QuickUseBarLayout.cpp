/*
 * Places the quick-use bar and its slots by scaling points measured on the bar's picture into a
 * frame on the screen. The slot methods choose a column and a row, and HudNewRect does the
 * scaling. Only the centres scale with the frame; the slots and the ship's opening keep a fixed
 * size in HUD units.
 */
#include "ui/hud/QuickUseBarLayout.h"

#include "ui/hud/CombatHudLayout.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::UI {
namespace {

// Centres, in units of the bar's picture.
constexpr float FirstSlotCenterX = 164;
constexpr float SlotCenterStepX = 190;
constexpr float UpperSlotCenterY = 323;
constexpr float LowerSlotCenterY = 540;
constexpr float ShipCenterX = QuickUseBarLayout::ArtWidth / 2;
constexpr float ShipCenterY = 126;

constexpr float CenterWidth = 78;
constexpr float CenterHeight = 58;

Vec2 InFrame(const Rect& frame, float artX, float artY) {
    return QuickUseBarLayout::HudNewRect(frame, {artX, artY, 0, 0}).Position();
}

// Both rows share these columns. In a frame 620 wide at x = 0, column 1 is centred at (164 + 190)
// * 620 / 2083, about 105.4.
Rect SlotAt(const Rect& frame, int column, float artY) {
    const Vec2 center = InFrame(frame, FirstSlotCenterX + SlotCenterStepX * static_cast<float>(column), artY);
    return Rect::Centered(center, QuickUseBarLayout::SlotSize, QuickUseBarLayout::SlotSize);
}

}

Rect QuickUseBarLayout::Frame(const Rect& combatToolbar) {
    return {combatToolbar.Center().x - FrameWidth / 2, combatToolbar.Bottom() - FrameHeight, FrameWidth, FrameHeight};
}

Rect QuickUseBarLayout::Frame() {
    return Frame(CombatHudLayout::Toolbar(ResponsiveHud::Width(), ResponsiveHud::Height()));
}

Rect QuickUseBarLayout::LeftSlot(const Rect& frame, int index) {
    // An index out of range gives the nearest end slot instead of a place outside the row.
    return SlotAt(frame, std::clamp(index, 0, LeftSlotCount - 1), LowerSlotCenterY);
}

Rect QuickUseBarLayout::RightSlot(const Rect& frame, int index) {
    return SlotAt(frame, std::clamp(index, 0, RightSlotCount - 1), UpperSlotCenterY);
}

Rect QuickUseBarLayout::Center(const Rect& frame) {
    return Rect::Centered(InFrame(frame, ShipCenterX, ShipCenterY), CenterWidth, CenterHeight);
}

// Indices 0 to 5 are the lower row, 6 is the ship in the centre and 7 to 12 are the upper row, so
// 7 becomes 7 - 6 - 1 = 0 there.
Rect QuickUseBarLayout::Slot(const Rect& frame, int index) {
    if (index == CenterIndex) return Center(frame);
    return index < CenterIndex ? LeftSlot(frame, index) : RightSlot(frame, index - CenterIndex - 1);
}

Rect QuickUseBarLayout::NumberedQuickSlotRect(const Rect& frame, int digit) {
    // Digit 1 is column 0 and 9 is column 8, while 0 comes last, in column 9.
    return SlotAt(frame, digit == 0 ? 9 : digit - 1, UpperSlotCenterY);
}

Rect QuickUseBarLayout::HudNewRect(const Rect& frame, const Rect& art) {
    const Vec2 scale = frame.Size() / Vec2(ArtWidth, ArtHeight);
    return {frame.Position() + art.Position() * scale, art.Size() * scale};
}

}
