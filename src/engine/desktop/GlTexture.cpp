#include "engine/desktop/GlTexture.h"

namespace Galeborne {

namespace {

GLenum StorageFormat(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8: return GL_R8;
    case TextureFormat::Rgba16Float: return GL_RGBA16F;
    case TextureFormat::R32Float: return GL_R32F;
    default: return GL_RGBA8;
    }
}

std::vector<uint8_t> Premultiplied(std::span<const uint8_t> rgba) {
    std::vector<uint8_t> result(rgba.begin(), rgba.end());
    for (size_t pixel = 0; pixel < result.size(); pixel += 4) {
        const unsigned alpha = result[pixel + 3];
        if (alpha == 255) continue;
        for (size_t i = pixel; i < pixel + 3; ++i) result[i] = static_cast<uint8_t>((result[i] * alpha + 127) / 255);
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
    if (std::exchange(copy.Revision, texture.Revision()) != texture.Revision()) copy.Upload(texture);
    return copy;
}

GlTexture::GlTexture(const Texture& texture)
    : Kind(texture.Layout().Layers > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D),
      Format(StorageFormat(texture.Layout().Format)) {
    glBindTexture(Kind, Name);
    if (Kind == GL_TEXTURE_2D)
        glTexStorage2D(Kind, texture.MipCount(), Format, texture.Width(), texture.Height());
    else
        glTexStorage3D(Kind, texture.MipCount(), Format, texture.Width(), texture.Height(), texture.Layout().Layers);
    if (Format != GL_R8) return;
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(Kind, channel, GL_RED);
}

GLuint GlTexture::Framebuffer() {
    if (!framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.emplace());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, Kind, Name, 0);
    }
    return *framebuffer;
}

void GlTexture::Upload(const Texture& texture) const {
    const TextureLayout& layout = texture.Layout();
    SetSampling(Kind, layout);
    if (texture.IsTarget()) return;

    const bool coverageOnly = Format == GL_R8;
    const std::vector<uint8_t> colors = coverageOnly ? std::vector<uint8_t>() : Premultiplied(texture.Bytes());
    const uint8_t* pixels = coverageOnly ? texture.Bytes().data() : colors.data();
    const GLenum channels = coverageOnly ? GL_RED : GL_RGBA;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (Kind == GL_TEXTURE_2D)
        glTexSubImage2D(Kind, 0, 0, 0, layout.Width, layout.Height, channels, GL_UNSIGNED_BYTE, pixels);
    else
        glTexSubImage3D(Kind, 0, 0, 0, 0, layout.Width, layout.Height, layout.Layers, channels, GL_UNSIGNED_BYTE,
                        pixels);
    if (layout.Mipmaps) glGenerateMipmap(Kind);
}

}
