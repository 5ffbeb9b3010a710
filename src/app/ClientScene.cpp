#include "app/ClientScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "presentation/ShipSinkingBurst.h"
#include "presentation/ocean/Ocean.h"
#include "world/IsometricCameraController.h"

namespace Galeborne::App {
namespace {

using Presentation::Ocean;

void CreateMainCamera(Entity& ship) {
    Entity& entity = Scene::Create("Main Camera");
    auto& camera = entity.Add<Camera>();
    camera.FieldOfView = 42;
    camera.NearPlane = 1;
    camera.Background = Ocean::OpenWater;
    auto& controller = entity.Add<World::IsometricCameraController>();
    controller.SetTarget(&ship);
    controller.RecenterOnTarget(true);
}

void CreateSea() {
    // Far wider than a region, so that a click beyond its border still sends the ship there.
    Scene::Create("Sea Collider").Add<BoxCollider>(Vec3(1000, 0, 1000));
    if (Engine::IsHeadless()) return;
    Ocean::Create();
    Ocean::CreateSun();
    Presentation::ShipSinkingBurst::RegisterTemplate();
}

}

void BuildClientScene(SceneOptions) {
    Entity& ship = Scene::Create("PlayerShip");
    CreateMainCamera(ship);
    CreateSea();
}

}
