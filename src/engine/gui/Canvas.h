#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Galeborne {

/// A screen overlay whose units scale with the screen, for retained panels to lay themselves out in.
class Canvas : public Component {
public:
    /// At this resolution a unit is a pixel; at any other the canvas is at least this large.
    Vec2 referenceSize{1920, 1080};
    /// On a smaller screen a unit stays a pixel, so that small print can be read, until the canvas is down to this.
    Vec2 smallestSize{1920, 1080};
    /// Pixels a unit at the least, on any screen; 0 leaves it to the sizes.
    float smallestScale = 0;
    int depth = 0;

    /// Pixels a unit.
    float Scale() const;
    Vec2 Size() const;

    /// From screen pixels with the origin at the bottom left to units with the origin at the top left.
    Vec2 FromScreen(Vec2 point) const;

    /// Makes the canvas the GUI's current space and depth.
    void Apply() const;
};

}
