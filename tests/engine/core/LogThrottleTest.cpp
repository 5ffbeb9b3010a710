#include "engine/core/LogThrottle.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

class LogThrottleTest : public ::testing::Test {
protected:
    struct Outcome {
        int sent = 0;
        int written = 0;
        int counts = 0;
        std::int64_t counted = 0;
    };

    LogThrottleTest() { Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30)); }
    ~LogThrottleTest() override { Log::RemoveSink(sink); }

    /// Lines of one kind at that pace for that long, and then two quiet minutes for the last count.
    Outcome Send(std::string_view kind, double secondsApart, double seconds) {
        Outcome outcome;
        for (double elapsed = 0; elapsed < seconds; elapsed += secondsApart, Clock::Advance(secondsApart)) {
            throttle.Warning(kind, "line {}", outcome.sent++);
            throttle.Report();
        }
        Clock::Advance(2 * LogThrottle::SecondsPerLine);
        throttle.Report();
        for (const std::string& line : std::exchange(logged, {})) {
            if (line.starts_with("line ")) ++outcome.written;
            if (!Text::Contains(line, "left out of the log")) continue;
            ++outcome.counts;
            const std::string_view count = std::string_view(line).substr(line.find(": ") + 2);
            outcome.counted += Text::ParseInt64(count.substr(0, count.find(' '))).value();
        }
        return outcome;
    }

    LogThrottle throttle;
    std::vector<std::string> logged;

private:
    int sink =
        Log::AddSink([this](Log::Kind, std::string_view message, std::string_view) { logged.emplace_back(message); });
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
