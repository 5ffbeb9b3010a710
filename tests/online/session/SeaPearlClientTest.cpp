/*
 * Checks that a tap finds a barrel by its distance on the screen, on the current map and until it
 * is collected.
 */
#include "engine/graphics/Camera.h"
#include "online/session/SeaPearlWorld.h"
#include "support/EngineTest.h"

namespace Galeborne::Online {
namespace {

using SeaPearlClient = Testing::EngineTest;

TEST_F(SeaPearlClient, ATapPicksAnIdleBarrelOfTheCurrentMapWithinEighteenPixels) {
    const Camera* camera = &Scene::Create("Camera").Add<Camera>();
    auto& pearls = Scene::Create("Network").Add<SeaPearlWorld>();
    const Vec3 barrel{2, 1.5f, 20};
    const Vec2 onScreen(camera->ProjectToScreen(barrel));

    pearls.ReceiveSnapshot("1/2", {"a"}, {barrel});
    // Two ids with a single position do not match, so this snapshot offers nothing to pick.
    pearls.ReceiveSnapshot("1/1", {"a", "b"}, {barrel});
    EXPECT_FALSE(pearls.TryPick(camera, onScreen));

    // The negated point lies behind the camera but projects onto the same pixel, so it must be
    // left out.
    pearls.ReceiveSnapshot("1/1", {"a", "behind"}, {barrel, -barrel});
    EXPECT_EQ(pearls.TryPick(camera, onScreen + Vec2(17.9f, 0)), barrel);
    EXPECT_FALSE(pearls.TryPick(camera, onScreen + Vec2(19, 0)));
    pearls.ReceiveCollected("1/1", "a");
    EXPECT_FALSE(pearls.TryPick(camera, onScreen));
}

}
}
