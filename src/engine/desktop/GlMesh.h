#pragma once

#include "engine/desktop/GlObject.h"
#include "engine/graphics/VisibleSet.h"

#include <span>

namespace Galeborne {

/// Interleaved vertices and their indices on the graphics device.
class GlMesh final : public DeviceObject {
public:
    /// Its place in the list is its location in the shader. Bytes are read as 0..1.
    struct Attribute {
        GLint Components;
        GLenum Type;
        GLuint Offset;
    };

    /// Draws the item's section of the up-to-date copy of its mesh, with the current program.
    static void Draw(const DrawItem& item);

    GlMesh(std::span<const Attribute> attributes, GLsizei vertexSize);

    /// Leaves the mesh bound.
    void Upload(std::span<const std::byte> vertexBytes, std::span<const uint32_t> indexList, bool changesOften) const;

private:
    static void Bind(const Mesh& mesh);

    GlVertexArray layout;
    GlBuffer vertices;
    GlBuffer indices;
};

}
