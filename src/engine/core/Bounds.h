#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace Galeborne {

struct Ray {
    Vec3 origin;
    Vec3 direction = Axis::Forward;

    Vec3 At(float distance) const { return origin + direction * distance; }
    /// Where the ray meets the level plane at that height.
    std::optional<Vec3> AtHeight(float y) const;
};

/// An axis-aligned box.
struct Bounds {
    Vec3 min, max;

    static Bounds Around(Vec3 center, Vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return Size() * 0.5f; }
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, min, max); }
    bool Contains(Vec3 point) const { return ClosestPoint(point) == point; }

    void Include(Vec3 point);
    void Include(const Bounds& other);
    /// The smallest box around this one's transformed corners.
    Bounds Transformed(const Mat4& matrix) const;
};

}
