#include "engine/core/LogThrottle.h"
#include "support/LogCaptureTest.h"

namespace Galeborne {
namespace {

class LogThrottleTest : public Testing::LogCaptureTest {
protected:
    /// Lines of one kind at that pace for that long, and then two quiet minutes for the last count.
    Outcome Send(std::string_view kind, double secondsApart, double seconds) {
        return Flood(
            secondsApart, seconds, 2 * LogThrottle::SecondsPerLine,
            [&](int i) { throttle.Warning(kind, "line {}", i); }, [&] { throttle.Report(); }, "line ",
            fmt::format("{}: ", kind));
    }

    LogThrottle throttle;
};

TEST_F(LogThrottleTest, AFewLinesAndThenALineAMinuteWhateverThePace) {
    constexpr double Hour = 3600;
    const std::pair<double, double> cases[] = {{0.001, 90}, {1, 10 * Hour}, {50, 10 * Hour}};
    for (const auto& [secondsApart, seconds] : cases) {
        SCOPED_TRACE(secondsApart);
        const Outcome outcome = Send("[TEST] A flood", secondsApart, seconds);
        // Every line written and every count takes a turn, of which there are a few and then one a minute.
        const double turns =
            LogThrottle::Burst + (seconds + 2 * LogThrottle::SecondsPerLine) / LogThrottle::SecondsPerLine;
        EXPECT_GE(outcome.written, int(LogThrottle::Burst));
        EXPECT_LE(outcome.written + outcome.counts, turns + 1);
        EXPECT_EQ(outcome.written + outcome.counted, outcome.sent);
        // The budget is back after a quiet spell.
        Clock::Advance(LogThrottle::Burst * LogThrottle::SecondsPerLine);
    }
    const Outcome flood = Send("[TEST] A flood", 0.001, 90);
    EXPECT_EQ(flood.written, int(LogThrottle::Burst));
    EXPECT_EQ(flood.counts, 2);
}

TEST_F(LogThrottleTest, AQuietPaceIsWrittenWholeAndKindsAreApart) {
    const Outcome quiet = Send("[TEST] A trickle", 61, 3600);
    EXPECT_EQ(quiet.written, quiet.sent);
    EXPECT_EQ(quiet.counts, 0);

    for (int i = 0; i < 1000; ++i) (void)throttle.Allow("[TEST] A flood");
    EXPECT_FALSE(throttle.Allow("[TEST] A flood"));
    EXPECT_TRUE(throttle.Allow("[TEST] Another kind"));
}

TEST_F(LogThrottleTest, MadeUpKindsShareOneBudget) {
    int allowed = 0;
    for (int i = 0; i < 10'000; ++i) allowed += throttle.Allow(fmt::format("[TEST] Kind {}", i));
    EXPECT_EQ(allowed, int(LogThrottle::MaxKinds + LogThrottle::Burst));
}

}
}
