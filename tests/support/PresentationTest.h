#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Primitives.h"
#include "support/EngineTest.h"

namespace Galeborne::Testing {

/// An engine that believes it has a window, with the game's camera looking at the origin. Nothing is drawn.
class PresentationTest : public EngineTest {
protected:
    explicit PresentationTest(bool mobile = false) : EngineTest({.headless = false, .mobile = mobile}) {
        camera.Owner().SetPose({0, 31, -24.5f}, Math::LookRotation({0, -31, 24.5f}));
    }

    static Entity& Ship(Vec3 position = {}) {
        Entity& ship = Primitives::Create(Primitive::Cube, "Ship");
        ship.SetPosition(position);
        return ship;
    }

    Camera& camera = Scene::Create("Camera").Add<Camera>();
};

}
