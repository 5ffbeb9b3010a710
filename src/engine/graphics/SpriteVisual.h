#pragma once

#include "engine/graphics/Renderer.h"

namespace Galeborne {

/// Draws a whole texture, centred in its entity's x-y plane with its top towards +y. Its colour is the Tint.
class SpriteVisual final : public Renderer {
public:
    SpriteVisual();

    void SetPicture(TexturePtr texture, float pixelsPerUnit);

    const Mesh* Geometry(const Camera& camera) override;
    Mat4 GeometryToWorld() const override;
    Bounds LocalBounds() const override;

private:
    Vec2 size{0};
};

}
