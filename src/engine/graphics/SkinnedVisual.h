#pragma once

#include "engine/core/Handle.h"
#include "engine/graphics/Renderer.h"

namespace Galeborne {

/// Draws a mesh that follows a set of bone entities.
class SkinnedVisual final : public Renderer {
public:
    /// Writes the current pose into `target`, in the local space of this renderer's entity.
    void Bake(Mesh& target) const;

    const Mesh* Geometry(const Camera& camera) override;
    /// The bounds of the rest pose.
    Bounds LocalBounds() const override { return Shape ? Shape->LocalBounds() : Bounds{}; }

    MeshPtr Shape;
    std::vector<Handle<Entity>> Bones;
    /// For each bone: from the mesh's space into the bone's, at rest.
    std::vector<Mat4> RestPoses;

private:
    MeshPtr posed;
};

}
