/*
 * Places the touch controls in a design space fitted into the safe area, and answers what they
 * cover. The constructor reads the screen once, so a changed screen needs a new layout. The round
 * buttons are held as offsets from the bottom right corner and become positions when moved by the
 * width and height.
 */
#include "ui/hud/MobileHudLayout.h"

#include "engine/graphics/Screen.h"
#include "ui/hud/CompactMinimap.h"

namespace Galeborne::UI {
namespace {

constexpr Vec2 SmallestSize{480, 400};
constexpr float Margin = 12;

// From the bottom right corner.
constexpr Rect MobileConsumablesButton{-264, -88, 76, 76};
constexpr Rect MobileAmmoButton{-176, -84, 68, 68};
constexpr Rect MobileRepairButton{-85, -170, 62, 62};
constexpr Rect MobileFireButton{-96, -96, 84, 84};
constexpr Rect MobileRecenterButton{-173, -170, 62, 62};
/// Just above the guns' buttons, right-aligned with the fire button.
constexpr Rect SalvoStrip{-312, -205, 300, 27};
/// By `MobileHudLayout::Button`.
constexpr Rect ButtonRects[] = {MobileConsumablesButton, MobileAmmoButton, MobileRepairButton, MobileFireButton,
                                MobileRecenterButton};

Rect MobileSafeArea() {
    const Rect safe = Screen::SafeArea();
    // The screen's y counts upwards, so Bottom() is the area's upper edge here: on a screen 1080
    // high, an area from 60 to 1060 gets a y of 20.
    return {safe.x, static_cast<float>(Screen::Height()) - safe.Bottom(), safe.width, safe.height};
}

float MobileScale(const Rect& safe) {
    // At 1920 x 1000 the smaller ratio, 2.5, wins and the space becomes 768 x 400. The floor of
    // 0.01 keeps later divisions by the scale from dividing by zero.
    return std::max(std::min(safe.width / SmallestSize.x, safe.height / SmallestSize.y), 0.01f);
}

}

// MobileScale reads the member `safe`, which must stay declared before `scale`.
MobileHudLayout::MobileHudLayout() : safe(MobileSafeArea()), scale(MobileScale(safe)) {}

bool MobileHudLayout::MobileCircleContains(const Rect& rect, Vec2 point) {
    return Math::SquaredLength(point - rect.Center()) <= rect.width * rect.width / 4;
}

Vec2 MobileHudLayout::FromScreen(Vec2 point) const {
    return (Vec2(point.x, static_cast<float>(Screen::Height()) - point.y) - safe.Position()) / scale;
}

Rect MobileHudLayout::MobileMinimap() const {
    const Vec2 size = CompactMinimap::FrameSize * MobileMinimapScale;
    return {Vec2(Width() - Margin - size.x, Margin), size};
}

Rect MobileHudLayout::SalvoResult() const {
    return SalvoStrip.Moved(Width(), Height());
}

Rect MobileHudLayout::Of(Button button) const {
    return ButtonRects[static_cast<int>(button)].Moved(Width(), Height());
}

std::vector<Rect> MobileHudLayout::Reserved(bool targetShown) const {
    std::vector<Rect> reserved{MobileMenuButton, MobilePlayerStatus, MobileMinimap()};
    if (targetShown) reserved.push_back(TargetPlate());
    for (const Button button : Buttons) reserved.push_back(Of(button));
    return reserved;
}

std::vector<Rect> MobileHudLayout::ReservedOnScreen(bool targetShown) const {
    std::vector<Rect> reserved = Reserved(targetShown);
    for (Rect& rect : reserved) rect = Transform().Apply(rect);
    return reserved;
}

bool MobileHudLayout::HoldsPointer(Vec2 point) const {
    // The point is in layout units, as FromScreen gives it. Buttons are tested as circles, so the
    // corners of their squares let a finger through, although Reserved lists the whole squares.
    return MobileMenuButton.Contains(point) || MobilePlayerStatus.Contains(point) || MobileMinimap().Contains(point) ||
           std::ranges::any_of(Buttons, [&](Button button) { return MobileCircleContains(Of(button), point); });
}

}
