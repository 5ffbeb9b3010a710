/*
 * Works out bounds, nearest points and ray hits from the owner's transform at the time of each
 * call. A box undoes its entity's position and rotation, solves the question where its sides
 * follow the axes, and turns the answer back. A sphere is solved directly in world space.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Entity.h"

namespace Galeborne {

/// The box at its world size, in a space that has the entity's position and rotation but no scale.
Bounds BoxCollider::Unrotated() const {
    const Vec3 scale = Owner().WorldScale();
    // The centre keeps the sign of the scale, so a negative scale mirrors it, while the size must
    // stay positive.
    return Bounds::Around(center * scale, glm::abs(size * scale));
}

Bounds BoxCollider::WorldBounds() const {
    return Bounds::Around(center, glm::abs(size)).Transformed(Owner().WorldMatrix());
}

Vec3 BoxCollider::ClosestPoint(Vec3 point) const {
    const Quat rotation = Owner().Rotation();
    const Vec3 local = glm::conjugate(rotation) * (point - Owner().Position());
    const Bounds box = Unrotated();
    // An inside point is returned untouched, so its distance is exactly 0 without rounding from
    // the two rotations.
    return box.Contains(local) ? point : Owner().Position() + rotation * box.ClosestPoint(local);
}

std::optional<RayHit> BoxCollider::Intersect(const Ray& ray) {
    const Quat rotation = Owner().Rotation();
    const Vec3 origin = glm::conjugate(rotation) * (ray.origin - Owner().Position());
    const Vec3 direction = glm::conjugate(rotation) * ray.direction;
    const Bounds box = Unrotated();

    // The ray is inside the box from its latest entry to its earliest exit over the three axes.
    // With x from 1 to 3 and a ray from the origin along +x, `enter` is 1, `leave` is 3 and the
    // normal is -x.
    float enter = -Math::Infinity, leave = Math::Infinity;
    Vec3 normal;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing by 0 could give NaN.
        if (direction[axis] == 0) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        const auto [near, far] = std::minmax(
            {(box.min[axis] - origin[axis]) / direction[axis], (box.max[axis] - origin[axis]) / direction[axis]});
        leave = std::min(leave, far);
        if (near <= enter) continue;
        enter = near;
        normal = Vec3();
        normal[axis] = direction[axis] > 0 ? -1 : 1;
    }
    // A negative `enter` means that the ray starts inside or the box lies behind it. The negated
    // test also refuses NaN.
    if (!(enter >= 0 && enter <= leave)) return std::nullopt;
    return RayHit{this, ray.At(enter), rotation * normal, enter};
}

float SphereCollider::WorldRadius() const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // -4, 2) gives 2.
    return radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::WorldBounds() const {
    return Bounds::Around(Owner().ToWorld(center), Vec3(2 * WorldRadius()));
}

Vec3 SphereCollider::ClosestPoint(Vec3 point) const {
    return Math::MoveTowards(Owner().ToWorld(center), point, WorldRadius());
}

std::optional<RayHit> SphereCollider::Intersect(const Ray& ray) {
    const Vec3 middle = Owner().ToWorld(center);
    const float along = glm::dot(middle - ray.origin, ray.direction);
    const float squaredHalfChord = WorldRadius() * WorldRadius() - Math::SquaredLength(ray.At(along) - middle);
    // The clamp only keeps the root defined; a miss is refused next. With radius 1 and the centre
    // 5 ahead, `along` is 5 and the distance 4.
    const float distance = along - std::sqrt(std::max(squaredHalfChord, 0.0f));
    if (!(squaredHalfChord >= 0 && distance >= 0)) return std::nullopt;
    return RayHit{this, ray.At(distance), Math::Normalized(ray.At(distance) - middle), distance};
}

}
