/*
 * Builds materials in layers: a sprite starts as an unlit material and that as a lit one, so a
 * change to a lower step reaches those above it. Each call makes a new material.
 */
#include "engine/graphics/Material.h"

namespace Galeborne {

MaterialPtr Material::Lit(const Color& color) {
    auto material = std::make_shared<Material>();
    material->BaseColor = color;
    return material;
}

MaterialPtr Material::Unlit(const Color& color) {
    MaterialPtr material = Lit(color);
    material->Shade = Shading::Unlit;
    return material;
}

MaterialPtr Material::Sprite(TexturePtr texture) {
    MaterialPtr material = Unlit(Colors::White);
    material->Blend = Blending::Alpha;
    material->Queue = DrawQueue::Transparent;
    material->TwoSided = true;
    material->BaseTexture = std::move(texture);
    return material;
}

}
