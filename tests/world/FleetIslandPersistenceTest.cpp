/*
 * Tests how the state of the fleet islands' towers is loaded from and saved to the backend, with a
 * test backend that can be taken down. FleetTowerState holds the health and the list of changed
 * maps, and FleetIslandPersistence carries them over HTTP.
 */
#include "support/EngineTest.h"

#include "world/FleetIslandPersistence.h"
#include "world/rules/FleetTowerState.h"

#include "support/TestBackend.h"

using namespace Galeborne;
using namespace Galeborne::World;

namespace {

constexpr const char* Route = "/api/server/fleet-islands";

class IslandStore : public Testing::EngineTest {
protected:
    Testing::TestBackend backend{*http};
};

}

TEST_F(IslandStore, CallersShareOneLoadAndAFailedOneIsTriedAgain) {
    backend.interceptor = Testing::TestBackend::Down;
    // The second call comes while this one is under way and joins it, so both fail on a single
    // request.
    const Task<bool> first = FleetIslandPersistence::EnsureLoadedAsync();
    EXPECT_FALSE(Await(FleetIslandPersistence::EnsureLoadedAsync()));
    EXPECT_FALSE(Await(first));
    EXPECT_EQ(http->Count(Route), 1);

    backend.interceptor = nullptr;
    // A successful load is remembered, so the second call sends nothing. The refused save of 4/2
    // does not add to the count either.
    EXPECT_TRUE(Await(FleetIslandPersistence::EnsureLoadedAsync()));
    EXPECT_TRUE(Await(FleetIslandPersistence::EnsureLoadedAsync()));
    EXPECT_FALSE(Await(FleetIslandPersistence::SaveAsync("4/2")));
    EXPECT_EQ(http->Count(Route), 2);
}

TEST_F(IslandStore, NoChangeIsLostToAFailedOrOvertakenSave) {
    ASSERT_TRUE(Await(FleetIslandPersistence::EnsureLoadedAsync()));
    FleetTowerState::ApplyDamage("5/1", 2, 1600);
    backend.interceptor = Testing::TestBackend::Down;
    Await(FleetIslandPersistence::FlushDirtyAsync());

    backend.interceptor = nullptr;
    // The flush is left unfinished so that the next damage falls in the middle of it. A flush
    // asked for meanwhile returns at once, and the map has to stay marked because what was sent is
    // already out of date.
    const Task<> flush = FleetIslandPersistence::FlushDirtyAsync();
    EXPECT_TRUE(FleetIslandPersistence::FlushDirtyAsync().IsDone());
    FleetTowerState::ApplyDamage("5/1", 2, 3200);
    Await(flush);
    EXPECT_EQ(FleetTowerState::DirtyMapsSnapshot(), std::vector<std::string>{"5/1"});
    Await(FleetIslandPersistence::FlushDirtyAsync());

    // Both are reset, since the health is held in one and the finished load in the other. What
    // comes back can then only be what was stored, 1600 + 3200 = 4800 below the maximum.
    FleetTowerState::Reset();
    FleetIslandPersistence::Reset();
    ASSERT_TRUE(Await(FleetIslandPersistence::EnsureLoadedAsync()));
    EXPECT_EQ(FleetTowerState::Snapshot("5/1")[2], FleetTowerState::MaximumHealth - 4800);
    EXPECT_TRUE(FleetTowerState::DirtyMapsSnapshot().empty());
}
