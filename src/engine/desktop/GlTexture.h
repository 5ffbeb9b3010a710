#pragma once

#include "engine/desktop/GlObject.h"
#include "engine/graphics/Texture.h"

#include <optional>

namespace Galeborne {

/// A texture on the graphics device, with premultiplied alpha so that filtering leaves no dark fringe.
class GlTexture final : public DeviceObject {
public:
    /// The up-to-date copy, left bound to the active texture unit.
    static GlTexture& Bind(const Texture& texture);

    explicit GlTexture(const Texture& texture);

    /// Draws into the first mip level.
    GLuint Framebuffer();
    /// Nothing shows through any pixel.
    bool IsOpaque() const { return opaque; }

    const GlTextureName Name;
    const GLenum Kind;
    const GLenum Format;

private:
    void Upload(const Texture& texture);

    std::optional<GlFramebuffer> framebuffer;
    bool opaque = false;
};

}
