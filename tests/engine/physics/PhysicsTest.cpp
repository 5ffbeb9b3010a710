#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace Galeborne {
namespace {

using PhysicsTest = Testing::EngineTest;

TEST_F(PhysicsTest, RaysMeetTurnedBoxesSpheresAndPlanesNearestFirst) {
    auto& sea = Scene::Create("Sea").Add<BoxCollider>(Vec3(100, 0, 100));
    auto& ship = Scene::Create("Ship").Add<BoxCollider>(Vec3(2, 2, 10));
    ship.Owner().SetPose({0, 1, 0}, Math::Euler(0, 90, 0));
    ship.Owner().SetLayer(3);
    auto& barrel = Scene::Create("Barrel").Add<SphereCollider>(1.0f, Vec3(4, 5, 0));
    barrel.isTrigger = true;

    const Ray down{{4, 10, 0}, {0, -2, 0}};
    std::vector<float> distances;
    for (const RayHit& hit : Physics::RaycastAll(down)) distances.push_back(std::round(hit.distance));
    EXPECT_EQ(distances, (std::vector<float>{4, 8, 10}));
    EXPECT_EQ(Physics::Raycast(down, 100, AllLayers, Physics::Triggers::Ignore)->collider, &ship);
    EXPECT_EQ(Physics::Raycast(down, 100, ~LayerBit(3), Physics::Triggers::Ignore)->collider, &sea);
    EXPECT_EQ(Physics::Raycast({{0, 10, 4}, -Axis::Up})->collider, &sea);
    EXPECT_FALSE(Physics::Raycast(down, 3));

    EXPECT_EQ(Physics::OverlapSphere({4, 3, 0}, 1.2f).size(), 2u);
    ship.SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({4, 3, 0}, 1.2f), std::vector<Collider*>{&barrel});
}

}
}
