#pragma once

#include "engine/core/Bounds.h"

#include <array>

namespace Galeborne {

/// The volume that a view-projection matrix sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May also be true for a box just outside a corner.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes;
};

}
