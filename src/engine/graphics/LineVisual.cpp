/*
 * Rebuilds a camera-facing strip on every Geometry call, because the strip's direction depends on
 * where that camera stands. The camera is first brought into the entity's local space, where the
 * points live. One mesh is reused, so a returned pointer shows the latest camera's strip.
 */
#include "engine/graphics/LineVisual.h"

#include "engine/graphics/Camera.h"

namespace Galeborne {

LineVisual::LineVisual() : ribbon(Mesh::Create("Line")) {
    ribbon->ChangesOften = true;
    CastsShadows = false;
    SetMaterial(Material::Sprite());
}

const Mesh* LineVisual::Geometry(const Camera& camera) {
    const size_t count = Points.size();
    if (count < 2) return nullptr;
    const Vec3 eye = Owner().ToLocal(camera.Owner().Position());
    const auto edge = [&](size_t index, float side) {
        // An open line's end stands in for its own missing neighbour, so its tangent follows the
        // one adjoining segment. A closed line wraps: with 4 points, index 0 takes 3 and 1.
        const size_t before = index > 0 ? index - 1 : (Closed ? count - 1 : 0);
        const size_t after = index + 1 < count ? index + 1 : (Closed ? 0 : index);
        const Vec3 across = Math::Normalized(glm::cross(Points[after] - Points[before], eye - Points[index]));
        return Vertex{.Position = Points[index] + across * (side * Width / 2)};
    };
    ribbon->Rebuild([&](MeshData& data) {
        for (size_t i = 0; i < (Closed ? count : count - 1); ++i) {
            const size_t next = (i + 1) % count;
            data.AddQuad(edge(i, -1), edge(i, 1), edge(next, 1), edge(next, -1));
        }
    });
    return ribbon.get();
}

Bounds LineVisual::LocalBounds() const {
    if (Points.empty()) return {};
    Bounds bounds{Points.front(), Points.front()};
    for (const Vec3& point : Points) bounds.Include(Bounds::Around(point, Vec3(Width)));
    return bounds;
}

}
