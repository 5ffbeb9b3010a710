#pragma once

#include "engine/core/Rect.h"
#include "engine/desktop/GlObject.h"
#include "engine/graphics/VisibleSet.h"

#include <optional>

namespace Galeborne {

/// The colour and depth that a camera draws into.
class CameraTarget {
public:
    CameraTarget(int width, int height, int samples);

    void Bind() const;
    /// Binds it too. The depth test then fails inside the `hidden` rectangles, which are from the top left.
    void Clear(const Color& background, std::span<const Rect> hidden) const;
    /// Brings the single-sampled textures up to date, and gives their framebuffer.
    GLuint Resolve(GLbitfield buffers) const;

    const int Width;
    const int Height;
    const int Samples;
    const GlTextureName ColorTexture;
    const GlTextureName DepthTexture;

private:
    struct Multisampled {
        GlFramebuffer Framebuffer;
        GlRenderbuffer Color;
        GlRenderbuffer Depth;
    };

    GlFramebuffer framebuffer;
    std::optional<Multisampled> multisampled;
};

/// The depth of the scene as the sun sees it.
class ShadowMap {
public:
    explicit ShadowMap(int size);

    /// The sun's view-projection over a square around `center`, moving in whole texels so that edges stay still.
    Mat4 VolumeAround(Vec3 center, float radius, Quat sunRotation) const;
    /// Leaves the map bound to its texture unit.
    void Draw(const std::vector<DrawItem>& casters, const Mat4& volume) const;

    const int Size;

private:
    GlTextureName depth;
    GlFramebuffer framebuffer;
};

}
