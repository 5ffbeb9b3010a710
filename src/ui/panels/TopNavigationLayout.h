#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The geometry of the navigation bar. `width` and `height` are the screen's size in bar units: pixels / `Scale`.
class TopNavigationLayout {
public:
    static constexpr int ButtonCount = 10;

    static float Scale(float pixelWidth, float pixelHeight);
    /// In pixels.
    static float ReservedHeight(float pixelWidth, float pixelHeight);
    /// The point is in pixels from the top left.
    static bool Contains(Vec2 point, float pixelWidth, float pixelHeight);

    static float Height(float width, float height);
    static Rect Currency(float width, float height);
    static Rect Button(float width, float height, int index);
    static bool ShowLabels(float width);
};

}
