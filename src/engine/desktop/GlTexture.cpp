/*
 * Keeps a copy of each texture on the graphics device in step with the original. Bind creates the
 * copy on first use, stores it with the texture, and uploads again only when the revision has
 * changed. The constructor fixes the storage format, from which Upload and Framebuffer later
 * choose the channel order and the attachment. Render targets get their sampling settings but no
 * pixels.
 */
#include "engine/desktop/GlTexture.h"

#include "engine/core/Math.h"

#include <cstring>

namespace Galeborne {

namespace {

GLenum StorageFormat(const Texture& texture) {
    const TextureLayout& layout = texture.Layout();
    switch (layout.Format) {
    case TextureFormat::Alpha8: return GL_R8;
    case TextureFormat::Rgba16Float: return GL_RGBA16F;
    // It only ever holds a copy of the depth buffer, and in the same format that is a plain move of memory.
    case TextureFormat::R32Float: return GL_DEPTH_COMPONENT32F;
    default: break;
    }
    // Compute kernels write through image units, which accept RGBA8 but not BGRA.
    const bool kernelMayWrite = texture.IsTarget() && layout.Mipmaps;
    return GlStoresBlueFirst && layout.Layers == 1 && !kernelMayWrite ? GL_BGRA_EXT : GL_RGBA8;
}

// The byte count must be a multiple of four, since the copy takes every byte into whole pixels.
std::vector<glm::u8vec4> Premultiplied(std::span<const uint8_t> rgba, bool blueFirst) {
    std::vector<glm::u8vec4> result(rgba.size() / 4);
    std::memcpy(static_cast<void*>(result.data()), rgba.data(), rgba.size());
    for (glm::u8vec4& pixel : result) {
        if (blueFirst) std::swap(pixel.r, pixel.b);
        // Adding 127 rounds to the nearest value: a channel of 200 with alpha 128 gives 25727 /
        // 255 = 100. Alpha 255 would change nothing and is skipped.
        if (pixel.a != 255) pixel = glm::u8vec4((glm::uvec3(pixel) * unsigned{pixel.a} + 127U) / 255U, pixel.a);
    }
    return result;
}

void SetSampling(GLenum kind, const TextureLayout& layout) {
    const bool smooth = layout.Filter == TextureFilter::Bilinear;
    const GLint magnify = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint mipmapped = smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = layout.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, layout.Mipmaps ? mipmapped : magnify);
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);
}

}

GlTexture& GlTexture::Bind(const Texture& texture) {
    std::unique_ptr<DeviceObject>& slot = texture.DeviceCopy();
    if (!slot) slot = std::make_unique<GlTexture>(texture);
    auto& copy = static_cast<GlTexture&>(*slot);
    glBindTexture(copy.Kind, copy.Name);
    // The exchange stores the new revision and compares the old one. Upload works on the texture
    // bound just above, so the bind cannot move below it.
    if (std::exchange(copy.Revision, texture.Revision()) != texture.Revision()) copy.Upload(texture);
    return copy;
}

GlTexture::GlTexture(const Texture& texture)
    : Kind(texture.Layout().Layers > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D), Format(StorageFormat(texture)) {
    glBindTexture(Kind, Name);
    if (Kind == GL_TEXTURE_2D)
        GlAllocateTexture(Format, texture.Width(), texture.Height(), texture.MipCount());
    else
        glTexStorage3D(Kind, texture.MipCount(), Format, texture.Width(), texture.Height(), texture.Layout().Layers);
    if (Format != GL_R8) return;
    // Makes the single channel appear in all four: a coverage of 0.5 reads as (0.5, 0.5, 0.5,
    // 0.5), which is white with premultiplied alpha.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(Kind, channel, GL_RED);
}

// Made on the first request, and bound to GL_FRAMEBUFFER only then, so callers must bind the
// result themselves.
GLuint GlTexture::Framebuffer() {
    if (!framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.emplace());
        const GLenum attachment = Format == GL_DEPTH_COMPONENT32F ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, Kind, Name, 0);
    }
    return *framebuffer;
}

void GlTexture::Upload(const Texture& texture) {
    const TextureLayout& layout = texture.Layout();
    SetSampling(Kind, layout);
    if (texture.IsTarget()) return;

    const bool coverageOnly = Format == GL_R8;
    std::vector<glm::u8vec4> colors;
    if (!coverageOnly) colors = Premultiplied(texture.Bytes(), Format == GL_BGRA_EXT);
    // Stays false for coverage textures, whatever they hold, and for targets, which return before
    // this.
    opaque = !coverageOnly && std::ranges::all_of(colors, [](glm::u8vec4 pixel) { return pixel.a == 255; });
    const void* pixels = coverageOnly ? static_cast<const void*>(texture.Bytes().data()) : colors.data();
    const GLenum channels = coverageOnly ? GL_RED : Format == GL_BGRA_EXT ? GL_BGRA_EXT : GL_RGBA;
    // Rows are packed without gaps. With GL's default alignment of 4, a one-byte texture 5 pixels
    // wide would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (Kind == GL_TEXTURE_2D)
        glTexSubImage2D(Kind, 0, 0, 0, layout.Width, layout.Height, channels, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage3D(Kind, 0, 0, 0, 0, layout.Width, layout.Height, layout.Layers, channels, GL_UNSIGNED_BYTE,
                        pixels);
    if (layout.Mipmaps) glGenerateMipmap(Kind);
}

}
