#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Galeborne {

/// A 2D affine map from a GUI space to screen pixels. In `a * b`, `b` acts first.
struct GuiTransform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    static GuiTransform Translation(float x, float y) { return {.origin = {x, y}}; }
    static GuiTransform Scaling(float x, float y) { return {.xAxis = {x, 0}, .yAxis = {0, y}}; }
    /// A space with its origin at (x, y) whose unit is `scale` outer units.
    static GuiTransform Placed(float x, float y, float scale) { return {{scale, 0}, {0, scale}, {x, y}}; }
    /// Clockwise on the screen.
    static GuiTransform Rotation(float degrees, Vec2 pivot = {0, 0});

    Vec2 Apply(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    /// The upright rectangle around the mapped one.
    Rect Apply(const Rect& rect) const;
    /// The identity when the map cannot be undone.
    GuiTransform Inverse() const;
    /// Neither rotated nor mirrored.
    bool IsUpright() const { return xAxis.y == 0 && yAxis.x == 0 && xAxis.x > 0 && yAxis.y > 0; }

    GuiTransform operator*(const GuiTransform& inner) const;
    bool operator==(const GuiTransform&) const = default;
};

}
