#include "app/ClientScene.h"

#include "engine/core/Scene.h"

namespace Galeborne::App {

void BuildClientScene(SceneOptions) {
    Scene::Create("PlayerShip");
}

}
