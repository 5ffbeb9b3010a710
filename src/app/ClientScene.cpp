/*
 * Builds the client's starting scene: the player's ship, the camera that follows it, and the sea.
 * The ship comes first, because the camera and the developer tools are given a reference to it.
 * Without a window the same ship, camera and sea collider are made, but the visible sea is left
 * out.
 */
#include "app/ClientScene.h"

#include "app/DeveloperScene.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "presentation/ShipSinkingBurst.h"
#include "presentation/ocean/Ocean.h"
#include "quests/QuestManager.h"
#include "ui/hud/BattleHud.h"
#include "ui/hud/WorldHealthBar.h"
#include "ui/panels/CrewHud.h"
#include "ui/panels/MarketHud.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::App {
namespace {

using Presentation::Ocean;

constexpr Vec3 ShipStart{0, World::MapExtent::SailingHeight, 0};
constexpr float StartingHealth = 25'000;
constexpr std::string_view DefaultShipModel = "Models/Player/oyuncumodel1";

void AddDefaultModel(Entity& ship) {
    const ModelPtr model = Assets::LoadModel(DefaultShipModel);
    // When there is no model, an empty child takes its place, so that the name and the alignment
    // below still have an entity.
    Entity& visual = model ? model->Instantiate(&ship) : Scene::Create({}, &ship);
    visual.SetName("PlayerModel_Default");
    World::ShipVisualAlignment::AlignForResource(visual, DefaultShipModel);
}

/// What the ship carries before anyone signs in; the login screen adds the rest.
Entity& CreatePlayerShip(SceneOptions options) {
    Entity& ship = Scene::Create("PlayerShip");
    ship.SetPosition(ShipStart);
    AddDefaultModel(ship);
    // The length is taken from ShipVisualAlignment, so the collider follows when that target
    // changes.
    ship.Add<BoxCollider>(Vec3(1.8f, 1.4f, World::ShipVisualAlignment::TargetLength), Vec3(0, 0.45f, 0));
    ship.Add<Combat::Damageable>().Configure(StartingHealth, Combat::CombatFaction::Player);
    // Created without a parent, so the marker does not move along with the ship.
    ship.Add<World::ClickToMoveShip>().destinationMarker = &Scene::Create("Destination Marker");
    ship.Add<Combat::PlayerProgression>();
    ship.Add<Combat::ShipInventory>();
    ship.Add<Combat::ShipCombatController>();
    ship.Add<Combat::MarketSystem>();
    ship.Add<Quests::QuestManager>();
    ship.Add<UI::MarketHud>();
    ship.Add<UI::CrewHud>();
    // Inverted, as the option asks for the classic layout and the setter for the other one.
    ship.Add<UI::BattleHud>().SetUseSailingLayout(!options.classicHud);
    ship.Add<UI::WorldHealthBar>();
    return ship;
}

void CreateMainCamera(Entity& ship) {
    Entity& entity = Scene::Create("Main Camera");
    auto& camera = entity.Add<Camera>();
    camera.FieldOfView = 42;
    camera.NearPlane = 1;
    camera.Background = Ocean::OpenWater;
    auto& controller = entity.Add<World::IsometricCameraController>();
    // Set before recentering, which needs a target to center on.
    controller.SetTarget(&ship);
    controller.RecenterOnTarget(true);
}

void CreateSea() {
    // Far wider than a region, so that a click beyond its border still sends the ship there.
    Scene::Create("Sea Collider").Add<BoxCollider>(Vec3(1000, 0, 1000));
    // Headless runs keep the collider above and skip only what is there to be seen.
    if (Engine::IsHeadless()) return;
    Ocean::Create();
    Ocean::CreateSun();
    Presentation::ShipSinkingBurst::RegisterTemplate();
}

}

void BuildClientScene(SceneOptions options) {
    Entity& ship = CreatePlayerShip(options);
    CreateMainCamera(ship);
    CreateSea();
    if (options.developerTools) AddDeveloperTools(ship);
}

}
