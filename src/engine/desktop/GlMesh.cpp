/*
 * Holds vertices and indices in device buffers and draws sections of them. Draw sets the culling
 * for an item, then Bind creates the mesh's device copy at first use and uploads again when the
 * revision has changed.
 */
#include "engine/desktop/GlMesh.h"

namespace Galeborne {

namespace {

constexpr GlMesh::Attribute MeshAttributes[] = {
    {3, GL_FLOAT, offsetof(Vertex, Position)},
    {3, GL_FLOAT, offsetof(Vertex, Normal)},
    {2, GL_FLOAT, offsetof(Vertex, Uv)},
    {4, GL_FLOAT, offsetof(Vertex, Tint)},
};

}

void GlMesh::Draw(const DrawItem& item) {
    GlSetEnabled(GL_CULL_FACE, !item.Surface->TwoSided);
    // A mirroring transform, such as a scale of -1 along one axis, has a negative determinant and
    // reverses the winding, so the front side is swapped with it.
    glFrontFace(glm::determinant(glm::mat3(item.World)) < 0 ? GL_CCW : GL_CW);
    Bind(*item.Shape);
    GlDrawTriangles(item.Section.FirstIndex, item.Section.IndexCount);
}

void GlMesh::Bind(const Mesh& mesh) {
    std::unique_ptr<DeviceObject>& slot = mesh.DeviceCopy();
    if (!slot) slot = std::make_unique<GlMesh>(MeshAttributes, sizeof(Vertex));
    auto& copy = static_cast<GlMesh&>(*slot);
    // Stores the new revision and compares the old one in one go. Both branches end with the
    // vertex array bound.
    if (std::exchange(copy.Revision, mesh.Revision()) == mesh.Revision())
        glBindVertexArray(copy.layout);
    else
        copy.Upload(std::as_bytes(std::span(mesh.Data().Vertices)), mesh.Data().Indices, mesh.ChangesOften);
}

GlMesh::GlMesh(std::span<const Attribute> attributes, GLsizei vertexSize) {
    // Comes first, because the vertex array records the index buffer and attributes bound after
    // it.
    glBindVertexArray(layout);
    glBindVertexBuffer(0, vertices, 0, vertexSize);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (GLuint location = 0; const Attribute& attribute : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribFormat(location, attribute.Components, attribute.Type, attribute.Type == GL_UNSIGNED_BYTE,
                             attribute.Offset);
        glVertexAttribBinding(location++, 0);
    }
}

void GlMesh::Upload(std::span<const std::byte> vertexBytes, std::span<const uint32_t> indexList,
                    bool changesOften) const {
    const GLenum usage = changesOften ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    // The index data goes to the buffer of the bound vertex array; without this line it could
    // overwrite another mesh's indices.
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes.size()), vertexBytes.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexList.size_bytes()), indexList.data(), usage);
}

}
