/*
 * Draws a picture by stretching one shared quad: SetPicture turns pixels into a size in units, and
 * GeometryToWorld applies it.
 */
#include "engine/graphics/SpriteVisual.h"

#include "engine/graphics/Primitives.h"

namespace Galeborne {

SpriteVisual::SpriteVisual() {
    CastsShadows = false;
    SetMaterial(Material::Sprite());
}

// 200 x 100 pixels at 100 a unit give a size of 2 x 1. A null texture gives size zero, for which
// Geometry returns null.
void SpriteVisual::SetPicture(TexturePtr texture, float pixelsPerUnit) {
    size = texture ? Vec2(texture->Width(), texture->Height()) / pixelsPerUnit : Vec2(0);
    // A material of its own: the one that was assigned may be shared with other sprites.
    const MaterialPtr material = MainMaterial() ? std::make_shared<Material>(*MainMaterial()) : Material::Sprite();
    material->BaseTexture = std::move(texture);
    SetMaterial(material);
}

const Mesh* SpriteVisual::Geometry(const Camera&) {
    return size.x > 0 ? Primitives::MeshOf(Primitive::Quad).get() : nullptr;
}

Mat4 SpriteVisual::GeometryToWorld() const {
    return glm::scale(Owner().WorldMatrix(), Vec3(size, 1));
}

Bounds SpriteVisual::LocalBounds() const {
    return Primitives::MeshOf(Primitive::Quad)->LocalBounds();
}

}
