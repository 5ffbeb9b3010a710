/*
 * Steers a ship by mouse, keys and direct calls, lets frames pass and checks where ship and camera
 * end up. The fixture starts the ship at z -100 and height 0.52, and the expected positions build
 * on that. Its full speed of 8 units a second decides how long a test must run.
 */
#include "world/SeaTest.h"

#include "engine/physics/Collider.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

class Sailing : public Testing::SeaTest {
protected:
    // Press and release fall in separate frames, as a real click would.
    void ClickAt(Vec3 point) {
        InputFeed::MouseMove(camera.ProjectToScreen(point));
        InputFeed::MouseDown(MouseButton::Left);
        RunFrame();
        InputFeed::MouseUp(MouseButton::Left);
        RunFrame();
    }
};

}

TEST_F(Sailing, AClickOnTheSeaSteersButOneThroughAShipDoesNot) {
    Scene::Create("Sea").Add<BoxCollider>(Vec3(1000, 0, 1000));
    Entity& pirate = Scene::Create("Pirate");
    pirate.SetPosition({-8, 1, -100});
    pirate.Add<Combat::Damageable>();
    Scene::Create("Hull", &pirate).Add<BoxCollider>(Vec3(2)).isTrigger = true;

    ClickAt(pirate.Position());
    EXPECT_FALSE(helm.HasDestination());
    ClickAt({10, 0, -95});
    // A revision of 1 also shows that the click on the hull set nothing, not even briefly.
    EXPECT_EQ(helm.DestinationRevision(), 1u);
    RunFor(8);
    EXPECT_LT(glm::distance(ship.Position(), Vec3(10, 0.52f, -95)), 0.81f);
}

TEST_F(Sailing, ADestinationIsKeptOnFreeWaterInsideTheMap) {
    helm.SetDestination({500, 9, -100});
    // x is cut to 178, z is kept, and the height becomes the ship's own.
    EXPECT_EQ(helm.Destination(), Vec3(178, 0.52f, -100));
    helm.SetDestination({0, 0, 20});
    EXPECT_LT(helm.Destination().z, 5);

    helm.SetDestination(ship.Position() + Vec3(0.1f, 0, 0));
    RunFrame();
    EXPECT_FALSE(helm.HasDestination());
    EXPECT_EQ(ship.Position(), helm.Destination());
}

TEST_F(Sailing, AShipSentBeyondTheBorderArrivesAtIt) {
    helm.SetNetworkAuthority(true);
    for (const Vec3& beyond : {Vec3(500, 0, -100), Vec3(500, 0, -500), Vec3(100, 0, -176)}) {
        helm.SetDestination(beyond);
        // The first leg, from x 0 to 178, takes about 22 seconds at speed 8, so a limit of 30
        // leaves room.
        ASSERT_TRUE(RunUntil([&] { return !helm.HasDestination(); }, 30));
        EXPECT_EQ(ship.Position(), helm.Destination());
    }
}

TEST_F(Sailing, ALaterSlowReplacesTheStrengthButNeverShortens) {
    helm.SetNetworkAuthority(true);
    helm.SetDestination({150, 0, -100});
    helm.ApplySlow(0.5f, 2);
    helm.ApplySlow(0.2f, 0.05f);
    RunFor(1.5);
    // The second slow's 0.05 seconds are long over, yet 2.8 is below the 4 that a factor of 0.5
    // alone would give.
    EXPECT_FLOAT_EQ(helm.CurrentSpeed(), 8 * 0.35f);
    RunFor(1);
    EXPECT_FLOAT_EQ(helm.CurrentSpeed(), 8);
}

TEST_F(Sailing, ThePredictionYieldsToTheServerByTheSizeOfTheError) {
    helm.SetNetworkAuthority(true);
    helm.SetDestination({150, 0, -100});
    // Reports how far the ship moved towards a pose that is `error` away. No frame runs in
    // between, so sailing adds nothing to the result.
    const auto correction = [&](float error) {
        const Vec3 before = ship.Position();
        helm.ApplyNetworkPose(before + Vec3(0, 0, error), {});
        return ship.Position().z - before.z;
    };
    EXPECT_EQ(correction(3), 0);
    EXPECT_NEAR(correction(6), 10 * FrameSeconds, 0.001);
    EXPECT_NEAR(correction(9), 9, 0.001);

    // After a stop the same error of 3 is still ignored at 0.35 seconds, but taken over whole at
    // 0.55.
    helm.StopMovement();
    RunFor(0.35);
    EXPECT_EQ(correction(3), 0);
    RunFor(0.2);
    EXPECT_NEAR(correction(3), 3, 0.001);
}

TEST_F(Sailing, TheCameraPansWithinTheMapAndGlidesBack) {
    InputFeed::KeyDown(Key::S);
    RunFor(6);
    InputFeed::KeyUp(Key::S);
    EXPECT_EQ(camera.Owner().Position(), Vec3(0, 0.52f, -180) + view.offset);

    Press(Key::Q);
    // Press runs two frames, so a camera that jumped back would already be on the ship here.
    EXPECT_GT(glm::distance(camera.Owner().Position(), ship.Position() + view.offset), 10);
    RunFor(2);
    EXPECT_LT(glm::distance(camera.Owner().Position(), ship.Position() + view.offset), 0.01f);

    view.SetNormalizedZoom(0.5f);
    InputFeed::Wheel(1);
    RunFrame();
    EXPECT_FLOAT_EQ(camera.FieldOfView, 39.5f);
    InputFeed::Wheel(20);
    RunFrame();
    EXPECT_EQ(view.NormalizedZoom(), 1);
}
