/*
 * Fills one region with a hundred captains, checks that one more is turned away, and then measures
 * the traffic that a single captain receives while all of them sail.
 */
#include "support/ServerScenario.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;
using FullServer = Testing::ServerScenario;

Vec3 Anywhere() {
    return {Random::Float(-170, 170), 0, Random::Float(-170, 170)};
}

TEST_F(FullServer, AHundredSailInOneRegionWithinTheirBandwidthAndTheNextIsRefused) {
    PopulateSeas();
    // Enlists 101 captains, Reis0 to Reis100, but the next loop connects just the first hundred;
    // Reis100 is kept back as the one too many.
    for (int i = 0; i <= 100; ++i) {
        const Vec3 berth = Anywhere();
        Enlist(fmt::format("Reis{}", i), {"4/1", berth.x, berth.z});
    }
    for (int i = 0; i < 100; ++i) Connect(fmt::format("Reis{}", i), {.record = false});
    RunFor(5);
    const ScriptedCaptain& watched = captains.front();
    ASSERT_EQ(watched.captains.size(), 100U);
    const ScriptedCaptain& late = Connect("Reis100");
    RunFor(1);
    EXPECT_FALSE(late.IsActive());
    Kill(late);

    constexpr int Seconds = 10;
    const uint64_t before = watched.ReceivedBytes();
    for (ScriptedCaptain& captain : captains) captain.Send(CmdSetDestination{Anywhere()});
    RunFor(Seconds);
    EXPECT_LE((watched.ReceivedBytes() - before) / Seconds, 20000U);
}

}
}
