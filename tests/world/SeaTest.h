/*
 * Builds the world that the sea tests share: a ship with its health, progression and helm, a
 * camera that follows it, and the map. The entities are made by the member initializers, after the
 * engine of the base class has started and before the constructor's body runs. The body then
 * connects the input, begins the session, places the ship and runs one frame, so a test starts
 * from a world that has already been updated once.
 */
#pragma once

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Model.h"
#include "engine/input/InputFeed.h"
#include "online/backend/GameSession.h"
#include "support/EngineTest.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldBootstrap.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"

namespace Galeborne::Testing {

/// A signed-in captain's ship with its camera and the current map, and no server.
class SeaTest : public EngineTest {
protected:
    explicit SeaTest(EngineOptions options = {}) : EngineTest(std::move(options)) {
        Engine::FrameBegan.Subscribe(InputFeed::BeginFrame);
        Online::AuthResult captain;
        captain.Success = true;
        captain.PlayerId = "rauf";
        Online::GameSession::Begin(captain);
        health.Configure(1000, Combat::CombatFaction::Player);
        ship.SetPosition({0, 0.52f, -100});
        // The target must be set before the camera can be centred on it.
        view.SetTarget(&ship);
        view.RecenterOnTarget(true);
        RunFrame();
    }

    // Leaves the key released and two frames passed, so the next Press counts as a new one.
    void Press(Key key) {
        InputFeed::KeyDown(key);
        RunFrame();
        InputFeed::KeyUp(key);
        RunFrame();
    }

public:
    /// A node whose mesh spans the box.
    static ModelNode BoxNode(std::string name, Vec3 low, Vec3 high) {
        // The triangle has no area, but its two distinct corners give the mesh the same bounds as
        // the full box.
        MeshData corners{.Vertices = {{low}, {high}, {low}}, .Indices = {0, 1, 2}};
        return {.Name = std::move(name),
                .Shape = Mesh::Create("box", corners),
                .Materials = {Material::Lit(Colors::White)}};
    }

protected:
    // These are references into the scene, initialized in the order of declaration: the components
    // need `ship`, and `view` needs `camera`.
    Entity& ship = Scene::Create(std::string(World::PlayerShipName));
    Combat::Damageable& health = ship.Add<Combat::Damageable>();
    Combat::PlayerProgression& progression = ship.Add<Combat::PlayerProgression>();
    World::ClickToMoveShip& helm = ship.Add<World::ClickToMoveShip>();
    Camera& camera = Scene::Create("Main Camera").Add<Camera>();
    World::IsometricCameraController& view = camera.Owner().Add<World::IsometricCameraController>();
    World::MapWorldManager& map = CreateMap();

private:
    // Instance is dereferenced unchecked, so Create must have set it by the time it returns.
    static World::MapWorldManager& CreateMap() {
        World::MapWorldBootstrap::Create();
        return *World::MapWorldManager::Instance();
    }
};

}
