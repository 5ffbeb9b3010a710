/*
 * Computes the bar's geometry from the screen size alone and keeps no state, so drawing and
 * pointer tests that pass the same size agree on the same rectangles.
 */
#include "ui/panels/TopNavigationLayout.h"

namespace Galeborne::UI {
namespace {

constexpr int CentredButtons = 8;
constexpr float Margin = 8;
constexpr float MaximumPitch = 108;
constexpr float CornerPitch = 44;
constexpr float ButtonGap = 3;

}

float TopNavigationLayout::Scale(float pixelWidth, float pixelHeight) {
    // The scale grows with screen heights above 1080, but is capped so that the bar is at least
    // 540 units wide: 3840 by 2160 gives 2, while a width of 270 pixels gives 0.5.
    return std::min(std::max(1.0f, pixelHeight / 1080), std::max(1.0f, pixelWidth) / 540);
}

float TopNavigationLayout::ReservedHeight(float pixelWidth, float pixelHeight) {
    const float scale = Scale(pixelWidth, pixelHeight);
    return scale * Height(pixelWidth / scale, pixelHeight / scale);
}

bool TopNavigationLayout::Contains(Vec2 point, float pixelWidth, float pixelHeight) {
    return Rect(0, 0, pixelWidth, ReservedHeight(pixelWidth, pixelHeight)).Contains(point);
}

float TopNavigationLayout::Height(float /*width*/, float height) {
    return height < 650 ? 50 : 60;
}

Rect TopNavigationLayout::Currency(float width, float height) {
    return {Margin, 4, width < 1000 ? 106 : 140, Height(width, height) - 8};
}

Rect TopNavigationLayout::Button(float width, float height, int index) {
    const float buttonHeight = Height(width, height) - 6;
    const auto cornerX = [&](int i) { return width - Margin - CornerPitch * float(ButtonCount - i); };
    if (index >= CentredButtons) return {cornerX(index), 3, CornerPitch - ButtonGap, buttonHeight};

    const float left = Currency(width, height).Right() + 12;
    const float room = cornerX(CentredButtons) - 12 - left;
    // At 1920 by 1080 the room runs from 160 to 1812. Eight pitches of 108 take 864 of its 1652
    // units, so the row starts at 554; on narrower bars the pitch shrinks instead.
    const float pitch = std::min(room / CentredButtons, MaximumPitch);
    const float first = left + std::max(0.0f, (room - CentredButtons * pitch) / 2);
    return {first + pitch * float(std::max(index, 0)), 3, pitch - ButtonGap, buttonHeight};
}

bool TopNavigationLayout::ShowLabels(float width) {
    return width >= 1200;
}

}
