#pragma once

#include "engine/graphics/Renderer.h"

namespace Galeborne {

/// Draws a ribbon through points of its entity's local space, turned towards the camera. Its colour is the Tint.
class LineVisual final : public Renderer {
public:
    LineVisual();

    const Mesh* Geometry(const Camera& camera) override;
    Bounds LocalBounds() const override;

    std::vector<Vec3> Points;
    float Width = 0.1f;
    bool Closed = false;

private:
    MeshPtr ribbon;
};

}
