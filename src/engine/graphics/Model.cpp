/*
 * Turns a node list into entities in two passes. The first creates and places them, the second
 * adds the visuals, since a skin may name bones that come later in the list than itself.
 */
#include "engine/graphics/Model.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SkinnedVisual.h"

namespace Galeborne {

namespace {

void AddVisual(Entity& entity, const ModelNode& node, const std::vector<Entity*>& entities) {
    if (node.Bones.empty()) {
        auto& visual = entity.Add<MeshVisual>();
        visual.Shape = node.Shape;
        visual.Materials = node.Materials;
        return;
    }
    auto& skin = entity.Add<SkinnedVisual>();
    skin.Shape = node.Shape;
    skin.Materials = node.Materials;
    skin.RestPoses = node.RestPoses;
    // Keeps the order of the node's bones, because both the rest poses and the vertex weights
    // refer to bones by this position.
    for (const size_t bone : node.Bones) skin.Bones.emplace_back(entities[bone]);
}

}

Entity& Model::Instantiate(Entity* parent) const {
    Entity& root = Scene::Create(Name, parent);
    std::vector<Entity*> entities;
    for (const ModelNode& node : Nodes) {
        // A parent must come earlier in the list, or its entity would not exist yet.
        Entity& entity = Scene::Create(node.Name, node.Parent ? entities[*node.Parent] : &root);
        entity.SetLocalPosition(node.Position);
        entity.SetLocalRotation(node.Rotation);
        entity.SetLocalScale(node.Scale);
        entities.push_back(&entity);
    }
    for (size_t i = 0; i < Nodes.size(); ++i)
        if (Nodes[i].Shape) AddVisual(*entities[i], Nodes[i], entities);
    return root;
}

}
