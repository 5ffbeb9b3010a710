/*
 * Fills triangle lists and keeps a mesh's bounds in step with them. Create and Rebuild both end in
 * Changed, which measures the vertices again and then calls Touch.
 */
#include "engine/graphics/Mesh.h"

namespace Galeborne {

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert, so the indices point at the new corners: with 8 vertices present
    // they are 8, 9, 10 and 8, 10, 11.
    const auto first = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {a, b, c, d});
    Indices.insert(Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::ComputeNormals() {
    for (Vertex& vertex : Vertices) vertex.Normal = Vec3(0);
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        Vertex &a = Vertices[Indices[i]], &b = Vertices[Indices[i + 1]], &c = Vertices[Indices[i + 2]];
        // Left unnormalized, its length is twice the triangle's area, so larger triangles weigh
        // more in the normal of a shared vertex.
        const Vec3 areaNormal = glm::cross(b.Position - a.Position, c.Position - a.Position);
        for (Vertex* corner : {&a, &b, &c}) corner->Normal += areaNormal;
    }
    for (Vertex& vertex : Vertices) vertex.Normal = Math::Normalized(vertex.Normal);
}

void MeshData::Clear() {
    Vertices.clear();
    Indices.clear();
    Sections.clear();
    Skin.clear();
}

MeshPtr Mesh::Create(std::string name, MeshData data) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Name = std::move(name);
    mesh->data = std::move(data);
    mesh->Changed();
    return mesh;
}

MeshSection Mesh::Section(size_t index) const {
    return data.Sections.empty() ? MeshSection{0, static_cast<uint32_t>(data.Indices.size())} : data.Sections[index];
}

void Mesh::Changed() {
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it.
    const Vec3 first = data.Vertices.empty() ? Vec3(0) : data.Vertices.front().Position;
    bounds = {first, first};
    for (const Vertex& vertex : data.Vertices) bounds.Include(vertex.Position);
    Touch();
}

}
