#include "world/SeaTest.h"

#include "engine/graphics/Assets.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "presentation/FloatingDamageText.h"
#include "world/FleetIslandWorld.h"
#include "world/FleetTowerTarget.h"
#include "world/rules/FleetTowerState.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

class FleetIslandView : public Testing::SeaTest {
protected:
    FleetIslandView() { Scene::Create("Fleet Island World").Add<FleetIslandWorld>(); }

    // Has to come before the first Approach, because a ship near an island without a model gets
    // the error logged instead.
    static void ProvideModel() {
        Model model;
        for (int index = 0; index < FleetIslandWorld::TowerCount; ++index) {
            model.Nodes.push_back(
                {.Name = FleetIslandWorld::TowerNodeName(index), .Position = FleetIslandWorld::Sites[index]});
            model.Nodes.push_back(BoxNode("Tower", {-2, 0, -2}, {2, 8, 2}));
            // Parent is an index into Nodes. After both pushes the box is last and its site is the
            // one before it, hence size minus 2.
            model.Nodes.back().Parent = model.Nodes.size() - 2;
        }
        Assets::Provide(FleetIslandWorld::ModelPath, std::make_shared<Model>(model));
    }

    // The distance is measured along x from tower 0, the one that FirstTowerShows is meant to look
    // at.
    void Approach(MapDefinition region, float distance) {
        const Vec3 position = FleetTowerState::Position(region.Id(), 0) + Vec3(distance, 0, 0);
        map.SynchronizeAuthoritativeMap(region.Level, region.Column, position, {}, false);
        RunFor(0.2);
    }

    void Reply(std::string_view mapId, float health) {
        // The -1 and 0 stand for no hit, where the last test names tower 3 and 5000 damage.
        FleetIslandWorld::ApplyTowers(mapId, std::vector(FleetIslandWorld::TowerCount, health), -1, 0, false, false);
    }

    // Radar, collider and renderer must agree, or a tower could be hit unseen or seen without
    // being hit. Inactive ones are included so that a hidden tower is found too.
    bool FirstTowerShows() {
        const FleetTowerTarget* tower = Scene::First<FleetTowerTarget>(Inactive::Include);
        const bool shows = tower->IsVisibleOnRadar(ship.Position(), MapWorldManager::CurrentMapId());
        EXPECT_EQ(tower->Owner().Get<BoxCollider>()->IsActive(), shows);
        EXPECT_EQ(tower->Owner().GetInChildren<Renderer>(Inactive::Include)->ForcedOff, !shows);
        return shows;
    }
};

}

TEST_F(FleetIslandView, ATowerShowsOnlyStandingInSightAndOnceItsMapHasAnswered) {
    ProvideModel();
    // Sight ends between 54 and 56. The first check fails for want of an answer, not for distance.
    Approach({5, 1}, 54);
    EXPECT_FALSE(FirstTowerShows());
    Reply("5/1", 1000);
    EXPECT_TRUE(FirstTowerShows());
    Approach({5, 1}, 56);
    EXPECT_FALSE(FirstTowerShows());

    Approach({6, 2}, 10);
    // An answer for the map just left must not bring up the towers of this one.
    Reply("5/1", 1000);
    EXPECT_FALSE(FirstTowerShows());
    // Each bad value follows a good one, so the tower has to disappear and not merely stay hidden.
    // NAN > 0 is false, so unknown health counts as not standing.
    for (const float health : {1000.0f, 0.0f, 1000.0f, NAN}) {
        Reply("6/2", health);
        EXPECT_EQ(FirstTowerShows(), health > 0) << health;
    }
    EXPECT_LT(glm::distance(Scene::First<FleetTowerTarget>()->Owner().Position(), FleetTowerState::Position("6/2", 0)),
              0.001f);
}

TEST_F(FleetIslandView, AMissingModelIsReportedOnce) {
    Approach({5, 1}, 20);
    Reply("5/1", 1000);
    EXPECT_EQ(CountLogged("Fleet island model missing"), 1);
}

TEST_F(FleetIslandView, ShortOwnerListsLeaveTheOtherIslandsUnowned) {
    // The lists go by position, the first entry being 5/1. The second has a name and a tag but no
    // id, and so counts as unowned; tags lose their outer spaces. The lists end long before 9/2,
    // which must not be read past them.
    const std::vector<std::string> names = {"Kurtlar", "Eski"}, ids = {"f1", ""}, tags = {" KRT ", "ESK"};
    FleetIslandWorld::ApplyOwnership(names, ids, tags);
    EXPECT_EQ(FleetIslandWorld::OwnerTag("5/1"), "KRT");
    EXPECT_EQ(FleetIslandWorld::OwnerTag("5/2"), "");
    EXPECT_FALSE(FleetIslandWorld::IsOwnedByLocalFleet("9/2"));

    FleetIslandWorld::ApplyOwnership({}, {});
    EXPECT_EQ(FleetIslandWorld::OwnerName("5/1"), "");
}

TEST_F(FleetIslandView, TheNumberOfAHitStandsClearOfItsTower) {
    ProvideModel();
    Approach({5, 1}, 10);
    FleetIslandWorld::ApplyTowers("5/1", std::vector(FleetIslandWorld::TowerCount, 1e6f), 3, 5000, false, false);

    const auto numbers = Scene::All<Presentation::FloatingDamageText>();
    ASSERT_EQ(numbers.size(), 1u);
    const Vec3 offset = numbers.front()->Owner().Position() - FleetTowerState::Position("5/1", 3);
    // The model's box reaches 2 to each side, so beyond -2 in z the number is in front of the
    // tower's face and not inside it. Sideways it may stray a little.
    EXPECT_NEAR(offset.x, 0, 0.21f);
    EXPECT_LT(offset.z, -2);
}
