/*
 * Extracts six planes from a matrix and tests boxes against them.
 */
#include "engine/graphics/Frustum.h"

namespace Galeborne {

Frustum::Frustum(const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    // A visible point has -w <= x <= w, and likewise for y and z; row 3 plus row 0 is the plane x
    // + w >= 0.
    planes = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
              rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

bool Frustum::Touches(const Bounds& box) const {
    const Vec4 center(box.Center(), 1);
    const Vec3 extents = box.Extents();
    return std::all_of(planes.begin(), planes.end(), [&](const Vec4& plane) {
        // Tests the corner farthest along the plane's normal; if even that is behind, the whole
        // box is outside.
        return glm::dot(plane, center) + glm::dot(glm::abs(Vec3(plane)), extents) >= 0;
    });
}

}
