/*
 * Builds the cube, sphere and quad in code and puts them on entities. The flat shapes are made of
 * AddFace squares, while the sphere is a grid of rings and segments. Meshes and the white material
 * are made on first use and then shared, so changing one of them shows on every entity that uses
 * it.
 */
#include "engine/graphics/Primitives.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"

namespace Galeborne {

namespace {

// Normal and up must be perpendicular unit vectors, or the face is not a unit square. Their cross
// product points right for someone looking at the front, which makes the corners below run
// clockwise.
void AddFace(MeshData& data, Vec3 center, Vec3 normal, Vec3 up) {
    const Vec3 right = glm::cross(normal, up);
    const auto corner = [&](float u, float v) {
        return Vertex{center + right * (u - 0.5f) + up * (v - 0.5f), normal, {u, v}};
    };
    data.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

MeshPtr BuildQuad() {
    MeshData data;
    AddFace(data, Vec3(0), -Axis::Forward, Axis::Up);
    return Mesh::Create("Quad", std::move(data));
}

MeshPtr BuildCube() {
    MeshData data;
    // The top and bottom faces take forward as their up, since an up parallel to the normal would
    // give a zero cross product.
    for (const Vec3& axis : {Axis::Right, Axis::Up, Axis::Forward})
        for (const Vec3& normal : {axis, -axis})
            AddFace(data, normal * 0.5f, normal, axis == Axis::Up ? Axis::Forward : Axis::Up);
    return Mesh::Create("Cube", std::move(data));
}

MeshPtr BuildSphere() {
    constexpr uint32_t Rings = 6;
    constexpr uint32_t Segments = 10;
    MeshData data;
    for (uint32_t ring = 0; ring <= Rings; ++ring) {
        // The last segment lies on the first but has its own vertices, so that u can run on to 1
        // instead of jumping back to 0.
        for (uint32_t segment = 0; segment <= Segments; ++segment) {
            const Vec2 uv(float(segment) / Segments, float(ring) / Rings);
            const float radius = std::sin(uv.y * Math::Pi), angle = uv.x * 2 * Math::Pi;
            const Vec3 normal(radius * std::cos(angle), -std::cos(uv.y * Math::Pi), radius * std::sin(angle));
            data.Vertices.push_back({normal * 0.5f, normal, uv});
            // The last ring and segment only close the grid; no quad starts there.
            if (ring == Rings || segment == Segments) continue;
            // A row holds 11 vertices, so ring 1, segment 2 is vertex 13 and the one above it 24.
            const uint32_t here = ring * (Segments + 1) + segment, above = here + Segments + 1;
            data.Indices.insert(data.Indices.end(), {here, above, above + 1, here, above + 1, here + 1});
        }
    }
    return Mesh::Create("Sphere", std::move(data));
}

}

const MeshPtr& Primitives::MeshOf(Primitive kind) {
    // The order must match that of the Primitive enum, whose value is the index.
    static const MeshPtr meshes[] = {BuildCube(), BuildSphere(), BuildQuad()};
    return meshes[static_cast<size_t>(kind)];
}

Entity& Primitives::Create(Primitive kind, std::string name, Entity* parent) {
    static const MaterialPtr white = Material::Lit(Colors::White);
    Entity& entity = Scene::Create(std::move(name), parent);
    auto& visual = entity.Add<MeshVisual>();
    visual.Shape = MeshOf(kind);
    visual.SetMaterial(white);
    return entity;
}

}
