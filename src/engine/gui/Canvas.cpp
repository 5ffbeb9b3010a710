/*
 * Fits canvas units to the screen, with every conversion going through Scale.
 */
#include "engine/gui/Canvas.h"

#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"

#include <algorithm>

namespace Galeborne {
namespace {

float ScaleToFit(Vec2 size) {
    const Vec2 ratio = Screen::Size() / size;
    return std::min(ratio.x, ratio.y);
}

}

// The largest candidate wins: a 1280 x 720 screen with a 960 x 540 smallestSize gives max(0.67, 1)
// = 1. The 0.01 keeps divisors above zero.
float Canvas::Scale() const {
    return std::max({ScaleToFit(referenceSize), std::min(1.f, ScaleToFit(smallestSize)), smallestScale, 0.01f});
}

Vec2 Canvas::Size() const {
    return Screen::Size() / Scale();
}

Vec2 Canvas::FromScreen(Vec2 point) const {
    return Vec2(point.x, Screen::Size().y - point.y) / Scale();
}

void Canvas::Apply() const {
    Gui::SetTransform(GuiTransform::Placed(0, 0, Scale()));
    Gui::SetDepth(depth);
}

}
