/*
 * Deforms a skinned mesh on the CPU. Each Geometry call bakes the bones' current pose into one
 * private mesh, which the next call overwrites.
 */
#include "engine/graphics/SkinnedVisual.h"

namespace Galeborne {

// The target must not be Shape itself, because Rebuild empties it before the rest vertices are
// read.
void SkinnedVisual::Bake(Mesh& target) const {
    const Mat4 toLocal = glm::inverse(Owner().WorldMatrix());
    std::vector<Mat4> poses(std::min(Bones.size(), RestPoses.size()), Mat4(1));
    // Read from the right: the rest pose, then the bone's movement into the world, then back into
    // this entity's space. A missing bone keeps the identity, which leaves its vertices at rest.
    for (size_t i = 0; i < poses.size(); ++i)
        if (Bones[i]) poses[i] = toLocal * Bones[i]->WorldMatrix() * RestPoses[i];

    target.Rebuild([&](MeshData& baked) {
        if (!Shape) return;
        const MeshData& rest = Shape->Data();
        baked.Vertices = rest.Vertices;
        baked.Indices = rest.Indices;
        baked.Sections = rest.Sections;
        for (size_t i = 0; i < rest.Skin.size(); ++i) {
            Mat4 blend(0);
            for (size_t k = 0; k < rest.Skin[i].Bones.size(); ++k)
                if (const size_t bone = rest.Skin[i].Bones[k]; bone < poses.size())
                    blend += poses[bone] * rest.Skin[i].Weights[k];
            Vertex& vertex = baked.Vertices[i];
            vertex.Position = blend * Vec4(vertex.Position, 1);
            // The 0 keeps the bones' translation out of the normal.
            vertex.Normal = Math::Normalized(Vec3(blend * Vec4(vertex.Normal, 0)));
        }
    });
}

const Mesh* SkinnedVisual::Geometry(const Camera&) {
    if (!posed) posed = Mesh::Create("Skinned pose");
    posed->ChangesOften = true;
    Bake(*posed);
    return posed.get();
}

}
