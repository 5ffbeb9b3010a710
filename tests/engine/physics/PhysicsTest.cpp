/*
 * Places a few colliders in a scene and checks which of them rays and spheres find, by distance,
 * layer, trigger setting and enabled state. Expected results follow from the sizes and positions
 * given in each test.
 */
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

namespace Galeborne {
namespace {

using PhysicsTest = Testing::EngineTest;

TEST_F(PhysicsTest, RaysMeetTurnedBoxesSpheresAndPlanesNearestFirst) {
    auto& sea = Scene::Create("Sea").Add<BoxCollider>(Vec3(100, 0, 100));
    auto& ship = Scene::Create("Ship").Add<BoxCollider>(Vec3(2, 2, 10));
    // The quarter turn lays the 10-unit side along x, so the ship reaches x = 5 and lies under the
    // ray at x = 4.
    ship.Owner().SetPose({0, 1, 0}, Math::Euler(0, 90, 0));
    ship.Owner().SetLayer(3);
    auto& barrel = Scene::Create("Barrel").Add<SphereCollider>(1.0f, Vec3(4, 5, 0));
    barrel.isTrigger = true;

    // The direction has length 2, but distances must still come out in world units.
    const Ray down{{4, 10, 0}, {0, -2, 0}};
    std::vector<float> distances;
    for (const RayHit& hit : Physics::RaycastAll(down)) distances.push_back(std::round(hit.distance));
    // From y = 10 down to the barrel's top at 6, the ship's deck at 2 and the sea at 0.
    EXPECT_EQ(distances, (std::vector<float>{4, 8, 10}));
    EXPECT_EQ(Physics::Raycast(down, 100, AllLayers, Physics::Triggers::Ignore)->collider, &ship);
    EXPECT_EQ(Physics::Raycast(down, 100, ~LayerBit(3), Physics::Triggers::Ignore)->collider, &sea);
    // Unturned, the ship would reach z = 5 and be hit here; turned, it ends at z = 1.
    EXPECT_EQ(Physics::Raycast({{0, 10, 4}, -Axis::Up})->collider, &sea);
    EXPECT_FALSE(Physics::Raycast(down, 3));

    // The sphere spans y from 1.8 to 4.2, so it dips into the deck at 2 and touches the barrel,
    // whose underside is at 4.
    EXPECT_EQ(Physics::OverlapSphere({4, 3, 0}, 1.2f).size(), 2u);
    ship.SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({4, 3, 0}, 1.2f), std::vector<Collider*>{&barrel});
}

TEST_F(PhysicsTest, AnOverlapIsFoundOnlyAmongTheCollidersAskedFor) {
    Scene::Create("Ship").Add<BoxCollider>(Vec3(2, 2, 10)).Owner().SetLayer(3);
    Scene::Create("Barrel").Add<SphereCollider>(1.0f, Vec3(4, 5, 0)).isTrigger = true;
    Scene::Create("Mast").Add<SphereCollider>(1.0f, Vec3(-4, 5, 0)).SetEnabled(false);
    Scene::Create("Buoy").Add<SphereCollider>(1.0f, Vec3(0, 5, 8)).Owner().SetActive(false);

    using enum Physics::Triggers;
    struct Case {
        Vec3 center;
        float radius;
        LayerMask layers;
        Physics::Triggers triggers;
        bool overlaps;
    };
    // The barrel's centre is 2 away from the first three spheres: radii of 1 + 1.2 reach it, 1 +
    // 0.9 do not. The mast is disabled and the buoy inactive, so spheres right on them find
    // nothing.
    const Case cases[] = {{{4, 3, 0}, 1.2f, AllLayers, Include, true},  {{4, 3, 0}, 1.2f, AllLayers, Ignore, false},
                          {{4, 3, 0}, 0.9f, AllLayers, Include, false}, {{0, 0, 0}, 1, LayerBit(3), Include, true},
                          {{0, 0, 0}, 1, ~LayerBit(3), Include, false}, {{-4, 5, 0}, 1, AllLayers, Include, false},
                          {{0, 5, 8}, 1, AllLayers, Include, false},    {{0, 20, 0}, 2, AllLayers, Include, false}};
    for (const auto& [center, radius, layers, triggers, overlaps] : cases) {
        const std::string place = fmt::format("{} {} {} within {}", center.x, center.y, center.z, radius);
        EXPECT_EQ(Physics::Overlaps(center, radius, layers, triggers), overlaps) << place;
        // Both queries must agree on every case.
        EXPECT_EQ(Physics::OverlapSphere(center, radius, layers, triggers).empty(), !overlaps) << place;
    }
}

}
}
