#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"

#include <optional>

namespace Galeborne {

class Collider;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

/// A shape that queries can find while it is active. It follows its entity's transform and layer.
class Collider : public Component {
public:
    /// In the entity's own space.
    Vec3 center;
    bool isTrigger = false;

    virtual Bounds WorldBounds() const = 0;
    /// The point itself when it is inside.
    virtual Vec3 ClosestPoint(Vec3 point) const = 0;
    /// The direction has length 1. A ray that starts inside does not hit.
    virtual std::optional<RayHit> Intersect(const Ray& ray) = 0;
};

/// A box; with a height of 0 it is a bounded plane.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 boxCenter = {}) : size(size) { center = boxCenter; }

    Vec3 size;

    Bounds WorldBounds() const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    std::optional<RayHit> Intersect(const Ray& ray) override;

private:
    std::shared_ptr<Component> Copy() const override { return std::make_shared<BoxCollider>(*this); }
    Bounds Unrotated() const;
};

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 sphereCenter = {}) : radius(radius) { center = sphereCenter; }

    float radius;

    Bounds WorldBounds() const override;
    Vec3 ClosestPoint(Vec3 point) const override;
    std::optional<RayHit> Intersect(const Ray& ray) override;

private:
    std::shared_ptr<Component> Copy() const override { return std::make_shared<SphereCollider>(*this); }
    float WorldRadius() const;
};

}
