/*
 * Checks how a ship model is fitted, exchanged and moved, and which new designs are announced to
 * the player. The first three tests hang a box model below the fixture's ship and measure it in
 * the world. The last needs no scene: it feeds a tracker with progress and drains its queue.
 */
#include "world/SeaTest.h"

#include "engine/graphics/Assets.h"
#include "engine/graphics/Renderer.h"
#include "world/PlayerShipDesignController.h"
#include "world/PlayerShipVisualMotion.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/ShipDesignUnlockTracker.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

// The box is 10 long, 4 high and 2 wide with its centre at (7, 1, 1), so turning, scaling,
// centring and lifting must each do their part before it fits.
class ShipDesign : public Testing::SeaTest {
protected:
    /// Ten units long along x, and off centre.
    const ModelPtr model = std::make_shared<Model>(Model{.Nodes = {BoxNode("Hull", {2, -1, 0}, {12, 3, 2})}});
};

// Empties the queue, so a second call shows just what was added since. A space follows each id,
// the last one included.
std::string TakeAll(ShipDesignUnlockTracker& tracker) {
    std::string ids;
    while (const ShipDesignDefinition* design = tracker.TryTake()) ids += design->Id + ' ';
    return ids;
}

}

TEST_F(ShipDesign, AnyModelIsFittedToTheStandardShip) {
    // The second path has a backslash, capitals, a clone suffix and an extension, and must still
    // find its own yaw. Both yaws turn the model's long x axis onto z.
    for (const auto& [path, yaw] : {std::pair("Models/elit1", 270.0f), std::pair("a\\ELIT9 (Clone).glb", 90.0f)}) {
        Entity& visual = model->Instantiate(&ship);
        ASSERT_TRUE(ShipVisualAlignment::AlignForResource(visual, path));
        const Bounds bounds = CombinedWorldBounds(visual).value();
        EXPECT_NEAR(bounds.Size().z, ShipVisualAlignment::TargetLength, 0.001f);
        EXPECT_NEAR(bounds.min.y, ship.Position().y, 0.001f);
        EXPECT_LT(Math::FlatDistance(bounds.Center(), ship.Position()), 0.001f);
        EXPECT_NEAR(Math::Yaw(visual.Rotation()), yaw, 0.01f) << path;
    }
    EXPECT_FALSE(ShipVisualAlignment::Align(Scene::Create("Empty")));
}

TEST_F(ShipDesign, ALockedOrMissingDesignLeavesTheShipAsItLooks) {
    const Entity& original = Scene::Create("PlayerModel_Default", &ship);
    auto& designs = ship.Add<PlayerShipDesignController>();
    Assets::Provide("Models/NPC/Elite/elit1", model);
    Assets::Provide("Models/NPC/Elite/elit2", model);

    EXPECT_FALSE(designs.Apply(*ShipDesignCatalog::TryGet("elit2")));
    EXPECT_TRUE(original.IsActive());
    // The lookup ignores case, and a design that is applied hides the default model.
    EXPECT_TRUE(designs.Apply(*ShipDesignCatalog::TryGet("ELIT1")));
    EXPECT_FALSE(original.IsActive());

    progression.RestoreState(0, 0, 9);
    // No model is provided here for elit3.
    EXPECT_FALSE(designs.Apply(*ShipDesignCatalog::TryGet("elit3")));
    EXPECT_FALSE(designs.Apply(*ShipDesignCatalog::TryGet("story_mist")));
    // The frame gives a removal time to take effect, so a refused design that had cleared the old
    // model would show.
    RunFrame();
    EXPECT_TRUE(ship.FindChild("PlayerDesign_elit1"));
    EXPECT_EQ(designs.CurrentDesignId(), "elit1");

    EXPECT_TRUE(designs.Apply(*ShipDesignCatalog::TryGet("elit2")));
    RunFrame();
    EXPECT_FALSE(ship.FindChild("PlayerDesign_elit1"));
}

TEST_F(ShipDesign, TheModelTrailsASailingShipButNotATeleport) {
    Entity& visual = model->Instantiate(&ship);
    PlayerShipVisualMotion::Attach(visual);
    helm.SetNetworkAuthority(true);
    helm.SetDestination({100, 0, -100});
    RunFrame();
    // The course along x is a yaw of 90, so after one frame the model is still turning.
    EXPECT_NEAR(Math::Yaw(visual.Rotation()), 45, 15);
    RunFor(2);
    // After two seconds the ship has made about 16 of its 100 units and is still sailing, with the
    // model 0.38 behind it.
    EXPECT_NEAR(ship.Position().x - visual.Position().x, 0.38f, 0.001f);

    ship.SetPosition({-50, 0.52f, -50});
    RunFrame();
    EXPECT_EQ(visual.LocalPosition(), Vec3(0));
}

TEST(ShipDesignUnlockTracker, AnnouncesOnlyWhatThisAccountUnlocksWhilePlaying) {
    ShipDesignUnlockTracker tracker;
    // The first figures seen for an account are its starting point and announce nothing.
    tracker.Observe("rauf", 250, true);
    tracker.ObserveStory("rauf", 20, true);
    EXPECT_EQ(TakeAll(tracker), "");

    // Falling to 100 and climbing back to 2500 must not announce the same designs twice.
    for (const int experience : {2500, 100, 2500}) tracker.Observe("rauf", experience, true);
    for (const int index : {21, 3, 22}) tracker.ObserveStory("rauf", index, true);
    EXPECT_EQ(TakeAll(tracker), "elit2 elit3 elit4 story_mist ");

    tracker.Observe("rauf", 5000, true);
    // A change of account starts afresh: the high first figures of the second account count as
    // already unlocked, and nothing is left over from the first.
    tracker.Observe("deniz", 90000, true);
    tracker.ObserveStory("deniz", 63, true);
    EXPECT_EQ(TakeAll(tracker), "");
}
