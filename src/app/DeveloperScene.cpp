/*
 * Attaches test components to the player's ship and sets up a local fleet: a manager entity with
 * one template ship as its child. The template is put together by hand, from a position, a model,
 * a collider and a controller.
 */
#include "app/DeveloperScene.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Model.h"
#include "engine/physics/Collider.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "online/session/NetworkConnectionHud.h"
#include "presentation/DeveloperTestHud.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/MapExtent.h"
#include "world/rules/NpcIdentityCatalog.h"

namespace Galeborne::App {

using namespace World;

namespace {

/// The ship that the local fleet's manager clones.
void AddTemplateShip(Entity& fleet) {
    Entity& ship = Scene::Create("NPC_Template", &fleet);
    ship.SetPosition(Axis::Up * MapExtent::SailingHeight);
    const std::string path = NpcIdentityCatalog::GetModelResourcePath(NpcArchetype::Pirate, 1, 1);
    // Without a model the ship goes without a visual, but still gets its collider and controller.
    if (const ModelPtr model = Assets::LoadModel(path)) {
        Entity& visual = model->Instantiate(&ship);
        visual.SetName(std::string(NpcShipController::VisualRootName));
        ShipVisualAlignment::AlignForResource(visual, path);
    }
    // The offset of 1.3 is half the height of 2.6, so the underside of the box lies level with the
    // ship's origin.
    ship.Add<BoxCollider>(Vec3(2.2f, 2.6f, ShipVisualAlignment::TargetLength), Axis::Up * 1.3f);
    ship.Add<NpcShipController>();
}

}

void AddDeveloperTools(Entity& playerShip) {
    playerShip.Add<Presentation::DeveloperTestHud>();
    playerShip.Add<Online::MultiplayerSnapshotController>();
    Scene::Create("NetworkTestPanel").Add<Online::NetworkConnectionHud>();

    Entity& fleet = Scene::Create("LocalFleet");
    fleet.Add<NpcWorldManager>();
    AddTemplateShip(fleet);
}

}
