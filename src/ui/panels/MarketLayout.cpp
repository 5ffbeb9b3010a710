/*
 * Computes where the market window, its scrollbar thumb and its scroll offset lie, from the
 * arguments alone.
 */
#include "ui/panels/MarketLayout.h"

namespace Galeborne::UI {
namespace {

constexpr float ShortestThumb = 44;

}

Rect MarketLayout::Fit(float hudWidth, float hudHeight) {
    // A HUD of 1280 x 720 gives min(1.31, 0.93), a window of about 894 x 708. The lower bound
    // keeps ToLocal from dividing by zero.
    const float scale = Math::Clamp(std::min((hudWidth - 20) / Width, (hudHeight - 12) / Height), 0.01f, 1);
    return Rect::Centered({hudWidth / 2, hudHeight / 2}, Width * scale, Height * scale);
}

Vec2 MarketLayout::ToLocal(Vec2 hudPoint, Rect window) {
    return (hudPoint - window.Position()) / (window.width / Width);
}

float MarketLayout::CapacityRatio(int used, int capacity) {
    return capacity > 0 ? Math::Clamp01(float(used) / float(capacity)) : 0;
}

float MarketLayout::MaxScrollInViewport(int rows, Rect viewport) {
    return std::max(0.0f, RowStep * float(rows) - RowGap - viewport.height);
}

Rect MarketLayout::ThumbInViewport(float offset, int rows, Rect viewport) {
    const float range = MaxScrollInViewport(rows, viewport);
    // Ten rows in a viewport 548 high have a range of 802 and a thumb of 548 * 548 / 1350, about
    // 222.
    const float height = std::max(ShortestThumb, viewport.height * viewport.height / (viewport.height + range));
    const Rect track = Track(viewport);
    return track.Sub(0, (track.height - height) * Math::InverseLerp(0, range, offset), track.width, height);
}

float MarketLayout::DragInViewport(float pointerY, float grab, int rows, Rect viewport) {
    // The thumb's height does not depend on the offset, so 0 will do.
    const float travel = viewport.height - ThumbInViewport(0, rows, viewport).height;
    return Math::InverseLerp(0, travel, pointerY - grab - viewport.y) * MaxScrollInViewport(rows, viewport);
}

}
