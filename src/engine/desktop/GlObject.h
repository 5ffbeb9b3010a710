#pragma once

#include <GLES3/gl31.h>
// After the core header, whose types it uses.
#include <GLES2/gl2ext.h>

#include <utility>

namespace Galeborne {

/// Caches may outlive the window; what they still hold went with its context.
inline bool GlContextIsAlive = false;

/// Colours are kept in the window's byte order, blue first. Only such pictures take a software driver's fast path.
inline bool GlStoresBlueFirst = false;

/// Owns one name of the graphics library.
template <auto Generate, auto Delete>
class GlObject {
public:
    GlObject() { Generate(1, &name); }
    GlObject(GlObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        std::swap(name, other.name);
        return *this;
    }
    ~GlObject() {
        if (name != 0 && GlContextIsAlive) Delete(1, &name);
    }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlSampler = GlObject<glGenSamplers, glDeleteSamplers>;
using GlTextureName = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

inline void GlSetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

/// Gives the bound 2D texture its pixels, undefined. GL_BGRA_EXT gets its further levels when they are generated.
inline void GlAllocateTexture(GLenum format, int width, int height, int levels = 1) {
    if (format == GL_BGRA_EXT)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
}

/// Draws part of the bound vertex array's 32-bit indices.
inline void GlDrawTriangles(GLuint firstIndex, GLuint indexCount) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the library takes the byte offset as a pointer.
    const auto* offset = reinterpret_cast<const void*>(firstIndex * sizeof(GLuint));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, offset);
}

}
