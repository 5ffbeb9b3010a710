#include "ui/hud/MobileHudLayout.h"

#include "engine/graphics/Screen.h"
#include "ui/hud/CompactMinimap.h"

namespace Galeborne::UI {
namespace {

constexpr Vec2 SmallestSize{480, 400};
constexpr float Margin = 12;

// From the bottom right corner, indexed by MobileHudLayout::Button.
constexpr Rect ButtonRects[] = {
    {-264, -88, 76, 76}, {-176, -84, 68, 68}, {-85, -170, 62, 62}, {-96, -96, 84, 84}, {-173, -170, 62, 62}};

Rect MobileSafeArea() {
    const Rect safe = Screen::SafeArea();
    return {safe.x, static_cast<float>(Screen::Height()) - safe.Bottom(), safe.width, safe.height};
}

}

MobileHudLayout::MobileHudLayout()
    : safe(MobileSafeArea()),
      scale(std::max(std::min(safe.width / SmallestSize.x, safe.height / SmallestSize.y), 0.01f)) {}

bool MobileHudLayout::MobileCircleContains(const Rect& rect, Vec2 point) {
    return Math::SquaredLength(point - rect.Center()) <= rect.width * rect.width / 4;
}

Vec2 MobileHudLayout::FromScreen(Vec2 point) const {
    return (Vec2(point.x, static_cast<float>(Screen::Height()) - point.y) - safe.Position()) / scale;
}

Rect MobileHudLayout::Minimap() const {
    const Vec2 size = CompactMinimap::FrameSize * MobileMinimapScale;
    return {Vec2(Width() - Margin - size.x, Margin), size};
}

Rect MobileHudLayout::Of(Button button) const {
    return ButtonRects[static_cast<int>(button)].Moved(Width(), Height());
}

bool MobileHudLayout::HoldsPointer(Vec2 point) const {
    return MobileMenuButton.Contains(point) || MobilePlayerStatus.Contains(point) || Minimap().Contains(point) ||
           std::ranges::any_of(Buttons, [&](Button button) { return MobileCircleContains(Of(button), point); });
}

}
