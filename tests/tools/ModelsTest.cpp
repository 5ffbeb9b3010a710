/*
 * Loads the built models and measures their geometry. Ships are judged by the widths of their two
 * ends, the land by whether it reaches where a ship's side may pass, and the dragon by the bounds
 * of a posed mesh. Points are compared in world space, so the place, turn and scale of each entity
 * count as they do on screen.
 */
#include "support/EngineTest.h"

#include "engine/core/Scene.h"
#include "engine/desktop/FileDecoder.h"
#include "engine/graphics/ClipPlayer.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/SkinnedVisual.h"
#include "presentation/ocean/Ocean.h"
#include "world/FleetIslandWorld.h"
#include "world/FleetTowerTarget.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldBootstrap.h"
#include "world/MapWorldManager.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/NpcIdentityCatalog.h"
#include "world/rules/ShipDesignCatalog.h"

#include <set>

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

/// The built models, read as the client reads them.
class Models : public Testing::EngineTest {
protected:
    // The decoder is set here so that it is in place before a test body loads its first model.
    Models() : EngineTest({.headless = false}) { Assets::SetDecoder(std::make_unique<FileDecoder>()); }

    static std::vector<Vec3> PointsOf(Entity& root) {
        std::vector<Vec3> points;
        for (const MeshVisual* visual : root.GetAllInChildren<MeshVisual>())
            for (const Vertex& vertex : visual->Shape->Data().Vertices)
                points.push_back(visual->Owner().ToWorld(vertex.Position));
        return points;
    }
};

}

TEST_F(Models, EveryShipExistsAndSailsBowFirst) {
    // A set, because designs, regions and archetypes can name the same model, which then is
    // checked once.
    std::set<std::string> paths = {"Models/Player/oyuncumodel1"};
    for (const ShipDesignDefinition& design : ShipDesignCatalog::All()) {
        paths.insert(design.ResourcePath);
        EXPECT_TRUE(Assets::LoadTexture(design.IconPath)) << design.IconPath;
    }
    // The inner loop counts archetypes from 0 up to Admiral, so one numbered above Admiral would
    // not be covered.
    for (const auto& [level, column] : WorldMapTopology::Regions())
        for (int kind = 0; kind <= int(NpcArchetype::Admiral); ++kind)
            paths.insert(NpcIdentityCatalog::GetModelResourcePath(NpcArchetype(kind), level, column));

    for (const std::string& path : paths) {
        const ModelPtr model = Assets::LoadModel(path);
        ASSERT_TRUE(model) << path;
        Entity& ship = model->Instantiate();
        ASSERT_TRUE(ShipVisualAlignment::AlignForResource(ship, path));

        float bowWidth = 0, sternWidth = 0;
        for (const Vec3& point : PointsOf(ship)) {
            float& width = point.z > 0 ? bowWidth : sternWidth;
            // Points within 2.1 units of the middle are left out, as the broad midships would hide
            // the difference. A point at x 0.4, z 2.5 makes the bow 0.4 wide, and one at x -0.9, z
            // -2.5 the stern 0.9, which passes. A model with no point so far out fails, since 0 is
            // not less than 0.
            if (std::abs(point.z) > 2.1f) width = std::max(width, std::abs(point.x));
        }
        EXPECT_LT(bowWidth, sternWidth) << path;
    }
}

TEST_F(Models, NoShipCanTouchTheLandThatIsShown) {
    // A ship's centre keeps 2 units from the charted shore, and its side lies closer by half its beam.
    constexpr float ShipsSide = 1.3f;
    MapWorldBootstrap::Create();
    IslandWorldSystem::Create();
    FleetIslandWorld::Create();
    for (const MapDefinition& map : WorldMapTopology::Regions()) {
        MapWorldManager::Instance()->RestoreAccountMap(map.Level, map.Column);
        // Gives the world a frame to follow the change of region before its points are read.
        RunFrame();
        std::vector<Vec3> points = PointsOf(Scene::First<IslandWorldSystem>()->Owner());
        std::ranges::copy(PointsOf(Scene::First<FleetIslandWorld>()->Owner()), std::back_inserter(points));
        const auto inTheWay = [&](Vec3 point) {
            const bool atHullHeight = point.y > Presentation::Ocean::SeaLevel && point.y < 2;
            // Land under water or above a height of 2 cannot meet a hull and is ignored. What lies
            // between must be blocked even for a ship's side, or a ship could sail into it.
            return atHullHeight && !IslandWorldSystem::IsBlocked(point, map.Id(), ShipsSide);
        };
        // Without points nothing could be in the way, and the next check would pass on an empty
        // sea.
        EXPECT_FALSE(points.empty()) << map.Id();
        const auto found = std::ranges::find_if(points, inTheWay);
        // The message is built only when the check fails, so `found` is not dereferenced when it
        // is the end.
        EXPECT_TRUE(found == points.end()) << map.Id() << " at " << found->x << ", " << found->z;
    }

    const auto towers = Scene::All<FleetTowerTarget>();
    ASSERT_EQ(towers.size(), FleetTowerState::Count);
    for (const FleetTowerTarget* tower : towers)
        EXPECT_LT(glm::distance(tower->Owner().Position(), FleetTowerState::Position("9/2", tower->Index())), 0.001f);
}

TEST_F(Models, TheDragonBeatsBothWingsAlike) {
    const ModelPtr model = Assets::LoadModel(NpcIdentityCatalog::DragonResourcePath);
    ASSERT_TRUE(model);
    Entity& dragon = model->Instantiate();
    auto& player = dragon.Ensure<ClipPlayer>();
    player.Clip = model->Clips.at(0);
    player.Play();
    RunFor(0.45);

    const SkinnedVisual& skin = *dragon.GetInChildren<SkinnedVisual>();
    const MeshPtr posed = Mesh::Create("posed");
    skin.Bake(*posed);
    // After 0.45 seconds the pose must rise more than one unit above the bounds the skin has
    // without it. A clip that does not move the mesh fails here.
    EXPECT_GT(posed->LocalBounds().max.y, skin.LocalBounds().max.y + 1);
    // Wings that beat alike keep the middle of the bounds at x 0: from -4 to 4 the centre is 0,
    // but from -4 to 3 it is -0.5 and fails.
    EXPECT_NEAR(posed->LocalBounds().Center().x, 0, 0.01f);
}
