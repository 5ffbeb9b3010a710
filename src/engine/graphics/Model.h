#pragma once

#include "engine/graphics/AnimationClip.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Galeborne {

class Entity;

struct ModelNode {
    std::string Name;
    /// Index of an earlier node; none for a child of the model's root.
    std::optional<size_t> Parent;
    Vec3 Position{0};
    Quat Rotation{1, 0, 0, 0};
    Vec3 Scale{1};
    MeshPtr Shape;
    std::vector<MaterialPtr> Materials;
    /// For a skinned mesh: the nodes that are its bones, and their rest poses (see SkinnedVisual).
    std::vector<size_t> Bones;
    std::vector<Mat4> RestPoses;
};

/// A loaded hierarchy of meshes. Its instances share meshes and materials.
struct Model {
    /// A new entity named after the model, at the parent's origin, with an entity under it for each node.
    Entity& Instantiate(Entity* parent = nullptr) const;

    std::string Name;
    std::vector<ModelNode> Nodes;
    std::vector<AnimationClipPtr> Clips;
};

using ModelPtr = std::shared_ptr<const Model>;

}
