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
    /// HUD units. A phone squeezes windows made for a desktop into a few centimetres, where smaller letters cannot
    /// be read.
    static constexpr float SmallestTouchText = 16;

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

    /// Pixels: the smallest text of the layout in use, none on a desktop.
    static float SmallestText();
    /// How much a design in HUD units whose smallest text is of this size grows on a phone, so that it can be read
    /// and its controls hit; 1 on a desktop.
    static float TouchGrowth(float smallestText);
    /// Makes HUD units the GUI's current space, with the layout's smallest text.
    static void Apply();
    /// From screen pixels with the origin at the bottom left.
    static Vec2 ScreenToHud(Vec2 point);
    static Vec2 MousePosition();
    /// For panels that draw in pixels.
    static Rect BelowNavigation(Rect rect);
    /// From screen pixels with the origin at the top left.
    static Rect FromPixels(const Rect& pixels) {
        const float scale = Scale();
        return {pixels.x / scale, (pixels.y - TopInset()) / scale, pixels.width / scale, pixels.height / scale};
    }
};

}
