/*
 * Sets up the map manager first, then the world map window on the same object.
 */
#include "world/MapWorldBootstrap.h"

#include "engine/core/Scene.h"
#include "world/MapWorldManager.h"
#include "world/WorldMapHud.h"

namespace Galeborne::World {

void MapWorldBootstrap::Create() {
    Scene::EnsureService<MapWorldManager>("MapWorldSystem").Owner().Ensure<WorldMapHud>();
}

}
