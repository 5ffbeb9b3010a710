/*
 * Finds where a ray crosses a level plane, and grows or transforms axis-aligned boxes.
 */
#include "engine/core/Bounds.h"

namespace Galeborne {

std::optional<Vec3> Ray::AtHeight(float y) const {
    // A nearly level ray would divide by almost zero.
    if (std::abs(direction.y) < 1e-6f) return std::nullopt;
    const float distance = (y - origin.y) / direction.y;
    return distance < 0 ? std::nullopt : std::optional(At(distance));
}

void Bounds::Include(Vec3 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
    Include(other.min);
    Include(other.max);
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    // Absolute axes add up the reach of each side: a quarter turn about y makes size (4, 2, 1)
    // into (1, 2, 4).
    const glm::mat3 reach(glm::abs(Vec3(matrix[0])), glm::abs(Vec3(matrix[1])), glm::abs(Vec3(matrix[2])));
    return Around(Vec3(matrix * Vec4(Center(), 1)), reach * Size());
}

}
