/*
 * Checks that ships find their way over every map without touching land. IslandWorldSystem answers
 * what is blocked, frees a point that lies on land and bends a single step along the shore;
 * NpcSeaRoute plans a way on a grid and gives the direction to its next point. Some tests take
 * each alone, others sail whole voyages with both together. Many go through all regions or random
 * points, so a change to one island's shape may show up in any of them.
 */
#include "support/EngineTest.h"

#include "engine/core/Random.h"
#include "world/FleetIslandWorld.h"
#include "world/IslandWorldSystem.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/WorldMapTopology.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

constexpr float Clearance = 2.2f;

class Navigation : public Testing::EngineTest {
protected:
    /// Sails as the server does. Gives the distance covered, or none when the ship touched land, jumped or stuck.
    static std::optional<float> Sail(Vec3 position, Vec3 goal, std::string_view map) {
        // Eight units a second, so the 60 seconds below allow at most about 480 units.
        constexpr float Step = 8 * FrameSeconds;
        NpcSeaRoute route;
        float covered = 0;
        for (double now = 0; now < 60; now += FrameSeconds) {
            if (Math::FlatDistance(position, goal) < 2) return covered;
            // Direction gives the whole way to the next point and not a unit vector, so it is cut
            // to one step here. The time is passed on because the route uses it to judge when to
            // plan again.
            const Vec3 attempted = position + Math::ClampLength(route.Direction(position, goal, map, now), Step);
            const Vec3 next = IslandWorldSystem::ResolveMovementStep(position, attempted, goal, map, Clearance);
            // A slide along the shore stays about one step long, so more than two steps means the
            // ship was thrown out of land. Reaching the end of the loop without arriving is the
            // stuck case.
            if (IslandWorldSystem::IsBlocked(next, map, Clearance) || glm::distance(position, next) > 2 * Step) break;
            covered += glm::distance(position, next);
            position = next;
        }
        return std::nullopt;
    }

    static std::vector<Vec3> LandOf(const std::string& map) {
        std::vector<Vec3> centers;
        // Islands are placed on a flat map, so the y of their position is z in the world.
        for (const IslandDefinition& island : IslandWorldSystem::ForMap(map))
            centers.emplace_back(island.Position.x, 0.52f, island.Position.y);
        const Vec2 fleet = FleetIslandWorld::CenterForMap(map);
        if (FleetIslandWorld::HasIsland(map)) centers.emplace_back(fleet.x, 0.52f, fleet.y + 4);
        return centers;
    }
};

}

TEST_F(Navigation, EachMapFindsItsOwnIslands) {
    for (const IslandDefinition& island : IslandWorldSystem::All()) {
        const auto onMap = [&](const IslandDefinition& other) { return other.MapId == island.MapId; };
        EXPECT_EQ(std::ssize(IslandWorldSystem::ForMap(island.MapId)),
                  std::ranges::count_if(IslandWorldSystem::All(), onMap));
    }
    EXPECT_TRUE(IslandWorldSystem::IsBlocked({0, 0, 22}, "1/1", 0));
    // The same point is land on 1/1, but a private instance, a map without that island and an
    // empty name all leave it open.
    for (const char* open : {"tutorial:7", "6/1", ""}) EXPECT_FALSE(IslandWorldSystem::IsBlocked({0, 0, 22}, open, 2));
}

TEST_F(Navigation, AnIslandsCentreIsLeftAlongItsOwnLongAxis) {
    const Vec3 freed = IslandWorldSystem::FindNearestNavigable({4, 3, 18}, "1/2", 2);
    // The centre has no outward direction of its own, so the long axis decides. The point ends 22
    // * 1.02 = 22.44 units away, turned by the island's 12 degrees, and keeps its height of 3.
    const Vec2 offset = IslandWorldSystem::RotateOutOfIsland({22 * 1.02f, 0}, 12);
    EXPECT_LT(glm::distance(freed, Vec3(4 + offset.x, 3, 18 + offset.y)), 0.001f);
}

TEST_F(Navigation, AnyPointOfAnyMapLeadsToFreeWater) {
    for (const MapDefinition& map : WorldMapTopology::Regions()) {
        for (const Vec3& center : LandOf(map.Id())) {
            for (int i = 0; i < 200; ++i) {
                // Flattened points up to 24 units from the centre fall on land, on the shore and
                // in open water alike.
                const Vec3 point = center + Math::Flat(Random::InsideUnitSphere()) * 24.0f;
                const Vec3 freed = IslandWorldSystem::FindNearestNavigable(point, map.Id(), Clearance);
                ASSERT_FALSE(IslandWorldSystem::IsBlocked(freed, map.Id(), Clearance)) << map.Id();
            }
        }
    }
}

TEST_F(Navigation, NoLandLiesWithinThePromisedSeaRoom) {
    for (const MapDefinition& region : WorldMapTopology::Regions()) {
        const std::string map = region.Id();
        for (int trial = 0; trial < 4000; ++trial) {
            const Vec3 point(Random::Float(-120, 120), 0, Random::Float(-120, 120));
            // The room is a promise that may be too small but never too large, so only the edge of
            // the circle is tried, every 30 degrees. The cut at 500 keeps those points finite, and
            // a room of 0 promises nothing and is passed over.
            const float room = std::min(IslandWorldSystem::SeaRoom(point, map, Clearance), 500.0f);
            for (float degrees = 0; room > 0 && degrees < 360; degrees += 30) {
                const Vec3 edge = point + Math::AngleAxis(degrees, Axis::Up) * Axis::Forward * room;
                ASSERT_FALSE(IslandWorldSystem::IsBlocked(edge, map, Clearance))
                    << map << " " << point.x << " " << point.z;
            }
        }
    }
}

TEST_F(Navigation, AStepIntoTheShoreSlidesTowardsTheTarget) {
    for (const auto& [map, center] : {std::pair("1/1", Vec3(0, 0.5f, 22)), std::pair("5/2", Vec3(0, 0.5f, -82))}) {
        // Creeps towards the shore until 0.3 more would touch it. The step of 0.45 tried below
        // therefore ends on land, while the start itself is still free.
        Vec3 start = center + Axis::Forward * 30.0f;
        while (!IslandWorldSystem::IsBlocked(start - Axis::Forward * 0.3f, map, Clearance)) start.z -= 0.05f;
        for (const float side : {-40.0f, 40.0f}) {
            const Vec3 end = IslandWorldSystem::ResolveMovementStep(start, start - Axis::Forward * 0.45f,
                                                                    center + Axis::Right * side, map, Clearance);
            // The step is turned and not shortened, so the ship keeps its speed along the shore.
            // The sign of side makes one comparison serve for both directions.
            EXPECT_NEAR(glm::distance(start, end), 0.45f, 0.01f) << map;
            EXPECT_GT((end.x - start.x) * side, 0) << map;
            EXPECT_EQ(end.y, start.y);
        }
    }
}

TEST_F(Navigation, ShipsSailRoundEveryIslandFromEverySide) {
    for (const MapDefinition& map : WorldMapTopology::Regions()) {
        for (const Vec3& center : LandOf(map.Id())) {
            for (int bearing = 0; bearing < 360; bearing += 45) {
                // Start and goal lie 64 units apart with the island between them, so the limit of
                // 100 leaves room for a detour but not for wandering. A failed voyage counts as
                // infinite and breaks the same check.
                const Vec3 out = Math::Euler(0, float(bearing), 0) * Axis::Forward * 32.0f;
                EXPECT_LT(Sail(center + out, center - out, map.Id()).value_or(Math::Infinity), 100)
                    << map.Id() << " from " << bearing;
            }
        }
    }
}

// A route searches from cell to neighbouring cell, and remembers for the map which of those steps are clear. A few
// steps between two cells of open water cut a corner of the land; a route between such cells goes round, now and later.
TEST_F(Navigation, NoRouteCutsACornerOfTheLand) {
    // Column and row offsets, with the four diagonals last.
    constexpr int Neighbours[][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    /// Searches that went round.
    int corners = 0;
    for (const MapDefinition& region : WorldMapTopology::Regions()) {
        const std::string map = region.Id();
        const auto isOpen = [&](int cell) {
            return !IslandWorldSystem::IsBlocked(NpcSeaRoute::Point(cell, 0), map, NpcSeaRoute::Clearance);
        };
        for (int cell = 0; cell < NpcSeaRoute::CellCount; ++cell) {
            for (const auto [east, north] : Neighbours) {
                // Cells are numbered row by row. Column and row are checked apart, because a
                // column of -1 would otherwise give the last cell of the row before.
                const int column = cell % NpcSeaRoute::Size + east, row = cell / NpcSeaRoute::Size + north;
                const int next = row * NpcSeaRoute::Size + column;
                if (column < 0 || column >= NpcSeaRoute::Size || row < 0 || row >= NpcSeaRoute::Size) continue;
                const Vec3 from = NpcSeaRoute::Point(cell, 0.52f), to = NpcSeaRoute::Point(next, 0.52f);
                // Only pairs of open cells with land between them are of interest, since a clear
                // step has no corner to cut.
                if (!isOpen(cell) || !isOpen(next) || NpcSeaRoute::Clear(from, to, map)) continue;
                // A little beyond the two centres, so that the ends do not see each other once they are freed.
                const Vec3 start = from + (from - to) * 0.25f, goal = to + (to - from) * 0.25f;
                // The second search meets what the first one remembered for the map, and has to go
                // round just the same.
                for (int time = 0; time < 2; ++time) {
                    const std::vector<Vec3> route = NpcSeaRoute::Plan(start, goal, map);
                    corners += route.size() > 2 ? 1 : 0;
                    for (size_t leg = 1; leg < route.size(); ++leg)
                        EXPECT_TRUE(NpcSeaRoute::Clear(route[leg - 1], route[leg], map)) << map << " " << cell;
                }
            }
        }
    }
    // Guards the test itself: if no pair called for a detour, the checks above would pass without
    // having tested anything.
    EXPECT_GT(corners, 10);
}

TEST_F(Navigation, TheFleetIslandsHarbourCanBeEnteredAndLeft) {
    // The island's centre lies at z -82, between the two points, so the way in and the way out
    // both lead round it.
    const Vec3 harbour(0, 0.52f, -91), behind(0, 0.52f, -50);
    EXPECT_TRUE(Sail(behind, harbour, "5/2"));
    EXPECT_TRUE(Sail(harbour, behind, "5/2"));
}

TEST_F(Navigation, EveryTowerStandsOnLandWithinGunRangeOfOpenSea) {
    const Vec3 center(0, 0, -82);
    for (int index = 0; index < FleetTowerState::Count; ++index) {
        const Vec3 tower = FleetTowerState::Position("5/2", index);
        // Shore distance is negative on land.
        EXPECT_LT(FleetIslandWorld::ShoreDistance(tower, "5/2"), 0) << index;
        // Eleven units straight outward from the island's centre, past the tower, a ship with its
        // full clearance must find room.
        const Vec3 offshore = tower + Math::Normalized(Math::Flat(tower - center)) * 11.0f;
        EXPECT_FALSE(IslandWorldSystem::IsBlocked(offshore, "5/2", NpcSeaRoute::Clearance)) << index;
    }
    // Off the island the distance grows unit for unit, 90 - 40 = 50, so it can be compared with
    // ranges.
    EXPECT_NEAR(FleetIslandWorld::ShoreDistance(center + Vec3(90, 0, 0), "5/2") -
                    FleetIslandWorld::ShoreDistance(center + Vec3(40, 0, 0), "5/2"),
                50, 0.01f);
}

TEST_F(Navigation, ARouteIsKeptUntilItsGoalMovesFarOrTheShipStalls) {
    NpcSeaRoute route;
    const Vec3 goal(100, 0, -100);
    EXPECT_EQ(route.Direction({0, 0, -100}, goal, "1/1", 0), Vec3(100, 0, 0));
    // A goal that moved by 6 keeps the old route, which still points at z -100.
    EXPECT_EQ(route.Direction({5, 0, -100}, goal + Vec3(0, 0, 6), "1/1", 1), Vec3(95, 0, 0));
    // At 7 the route is planned anew and points at z -93, hence the 7 in the result.
    EXPECT_EQ(route.Direction({10, 0, -100}, goal + Vec3(0, 0, 7), "1/1", 2), Vec3(90, 0, 7));
    // Half a second after that plan even a far jump of the goal changes nothing yet.
    EXPECT_EQ(route.Direction({10, 0, -100}, goal + Vec3(0, 0, 30), "1/1", 2.5), Vec3(90, 0, 7));
    // The goal is only 1 away from the planned one, so it is the ship's progress of 0.25 in a
    // second that calls for a new route.
    EXPECT_EQ(route.Direction({10.25f, 0, -100}, goal + Vec3(0, 0, 8), "1/1", 3), Vec3(89.75f, 0, 8));
    // A goal that is no number gives an empty route instead of an endless or broken search.
    EXPECT_TRUE(NpcSeaRoute::Plan({0, 0, 0}, Vec3(NAN), "5/1").empty());
}
