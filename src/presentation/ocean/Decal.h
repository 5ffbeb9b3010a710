#pragma once

#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"
#include "world/rules/IslandDefinition.h"

namespace Galeborne::Presentation {

/// A new piece of scenery that draws its mesh in the plain, blended colours of the vertices.
inline MeshVisual& CreateDecal(std::string name, Entity& parent, Vec3 position, std::string materialName, int queue) {
    Entity& entity = Scene::Create(std::move(name), &parent);
    entity.SetLayer(World::SceneryLayer);
    entity.SetPosition(position);
    auto& visual = entity.Add<MeshVisual>();
    visual.SetMaterial(Material::Sprite());
    visual.MainMaterial()->Name = std::move(materialName);
    visual.MainMaterial()->Queue = queue;
    visual.CastsShadows = visual.ReceivesShadows = false;
    return visual;
}

}
