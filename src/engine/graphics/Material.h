#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

#include <memory>
#include <string>

namespace Galeborne {

enum class Shading {
    Lit,
    Unlit,
    /// Unlit, and fading out towards the silhouette: makes a sphere read as a puff or a glow.
    Soft,
};

/// Only opaque surfaces write depth.
enum class Blending { Opaque, Alpha, Additive };

/// Lower queues are drawn first. From DrawQueue::FirstTransparent on, the sorting order counts before the queue.
struct DrawQueue {
    static constexpr int Opaque = 2000;
    static constexpr int FirstTransparent = 2501;
    static constexpr int Transparent = 3000;
};

struct Material;
using MaterialPtr = std::shared_ptr<Material>;

/// How a surface looks. Its colour is BaseColor x BaseTexture x the vertex colour x the renderer's Tint.
struct Material {
    static MaterialPtr Lit(const Color& color);
    static MaterialPtr Unlit(const Color& color);
    /// Unlit, alpha-blended and two-sided, in the transparent queue.
    static MaterialPtr Sprite(TexturePtr texture = nullptr);

    std::string Name;
    Shading Shade = Shading::Lit;
    Blending Blend = Blending::Opaque;
    int Queue = DrawQueue::Opaque;
    bool TwoSided = false;
    Color BaseColor{1, 1, 1, 1};
    TexturePtr BaseTexture;
    Vec2 UvScale{1};
    Vec2 UvOffset{0};
    /// Added after lighting.
    Color Emission{0, 0, 0, 1};
    /// Pixels of a lower alpha are left out; 0 keeps all.
    float AlphaCutoff = 0;

    /// Replaces the built-in shading.
    ShaderPtr Program;
    ShaderParameters Parameters;
};

}
