#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Screen.h"

namespace Galeborne::UI {

/// Maps the HUD's design space onto the screen below the navigation bar.
class ResponsiveHud {
public:
    static constexpr float ReferenceWidth = 1280;
    static constexpr float ReferenceHeight = 720;

    /// Pixels that the navigation bar takes, and pixels left below it.
    static float TopInset();
    static float PixelHeight();
    /// Pixels a HUD unit.
    static float Scale();
    static float FitScale(float width, float height, float topInset, float userScale);
    /// HUD units.
    static float Width();
    static float Height();
    /// The part of the HUD area that no notch or rounded corner covers, in HUD units.
    static Rect SafeArea() {
        const Rect pixels = Screen::SafeArea();
        const Rect safe(ScreenToHud({pixels.x, pixels.Bottom()}), pixels.Size() / Scale());
        return safe.Intersection({0, 0, Width(), Height()});
    }

    /// Makes HUD units the GUI's current space.
    static void Apply();
    /// From screen pixels with the origin at the bottom left.
    static Vec2 ScreenToHud(Vec2 point);
    static Vec2 MousePosition();
    /// For panels that draw in pixels.
    static Rect BelowNavigation(Rect rect);
};

}
