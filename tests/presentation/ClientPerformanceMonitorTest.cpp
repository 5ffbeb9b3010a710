/*
 * Feeds frames of known length to the performance monitor and checks the one metrics line it logs.
 */
#include "presentation/ClientPerformanceMonitor.h"

#include "support/EngineTest.h"

namespace {

using PerformanceMonitor = Galeborne::Testing::EngineTest;

TEST_F(PerformanceMonitor, SamplesItsFramesAndLeavesOutHitches) {
    Galeborne::Presentation::ClientPerformanceMonitor::Install();
    for (int i = 0; i < 198; ++i) RunFrame(0.02);
    // The frames of 0 and 6 seconds are left out. The other 200 take 198 × 0.02 + 0.1 + 0.94 = 5
    // seconds, hence 40 fps.
    for (const double seconds : {0.0, 0.1, 0.94, 6.0}) RunFrame(seconds);
    EXPECT_EQ(CountLogged("[CLIENT_METRICS] connected=False spawned=0 fps=40.0 onePercentLow=10.0 p99Frame=100.0ms "
                          "p999Frame=940.0ms worstFrame=940.0ms stalls50=2 gc0=0 cpu="),
              1);

    RunFrame(31);
    EXPECT_EQ(CountLogged("[CLIENT_"), 1);
}

}
