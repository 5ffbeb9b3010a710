/*
 * Hands out the shared mesh unchanged for every camera; without a shape there is nothing to draw.
 */
#pragma once

#include "engine/graphics/Renderer.h"

namespace Galeborne {

/// Draws a rigid mesh.
class MeshVisual final : public Renderer {
public:
    const Mesh* Geometry(const Camera&) override { return Shape.get(); }
    Bounds LocalBounds() const override { return Shape ? Shape->LocalBounds() : Bounds{}; }

    MeshPtr Shape;

private:
    // Copies the pointers, so both visuals share one mesh and its materials.
    std::shared_ptr<Component> Copy() const override { return std::make_shared<MeshVisual>(*this); }
};

}
