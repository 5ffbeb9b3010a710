#pragma once

#include "engine/core/Math.h"

namespace Galeborne {

/// A rectangle that holds its left and top edges but not its right and bottom ones.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    /// Takes any mix of whole and fractional numbers, as layout arithmetic produces them.
    constexpr Rect(auto x, auto y, auto width, auto height)
        : x(float(x)), y(float(y)), width(float(width)), height(float(height)) {}
    constexpr Rect(Vec2 position, Vec2 size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect Centered(Vec2 center, float width, float height) {
        return {center.x - width / 2, center.y - height / 2, width, height};
    }
    static constexpr Rect FromEdges(float left, float top, float right, float bottom) {
        return {left, top, right - left, bottom - top};
    }

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.Right() > x && o.x < Right() && o.Bottom() > y && o.y < Bottom();
    }

    constexpr Rect Moved(float dx, float dy) const { return {x + dx, y + dy, width, height}; }
    /// Negative amounts grow it.
    constexpr Rect Inset(float dx, float dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
    constexpr Rect Inset(float amount) const { return Inset(amount, amount); }
    constexpr Rect Scaled(float k) const { return {x * k, y * k, width * k, height * k}; }
    /// A rectangle placed relative to this one's corner.
    constexpr Rect Sub(float dx, float dy, float w, float h) const { return {x + dx, y + dy, w, h}; }
    /// The smallest rectangle that holds both.
    constexpr Rect Union(const Rect& o) const {
        return FromEdges(std::min(x, o.x), std::min(y, o.y), std::max(Right(), o.Right()),
                         std::max(Bottom(), o.Bottom()));
    }
    constexpr Rect Intersection(const Rect& o) const {
        const float left = std::max(x, o.x), top = std::max(y, o.y);
        return FromEdges(left, top, std::max(left, std::min(Right(), o.Right())),
                         std::max(top, std::min(Bottom(), o.Bottom())));
    }

    constexpr bool operator==(const Rect&) const = default;
};

}
