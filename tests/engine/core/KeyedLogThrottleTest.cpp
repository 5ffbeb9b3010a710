#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

constexpr std::string_view Kind = "[TEST] Signed in";

class KeyedLogThrottleTest : public ::testing::Test {
protected:
    KeyedLogThrottleTest() { Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30)); }
    ~KeyedLogThrottleTest() override { Log::RemoveSink(sink); }

    /// How many of the keys, each once, may be written.
    int AllowEach(int from, int count) {
        int allowed = 0;
        for (int key = from; key < from + count; ++key) allowed += throttle.Allow(Kind, fmt::format("key{}", key));
        return allowed;
    }

    KeyedLogThrottle throttle;
    std::vector<std::string> logged;

private:
    int sink =
        Log::AddSink([this](Log::Kind, std::string_view message, std::string_view) { logged.emplace_back(message); });
};

TEST_F(KeyedLogThrottleTest, AFewOfAKeyThenOneNowAndThenWhileEveryOtherKeyIsWritten) {
    int allowed = 0;
    for (int i = 0; i < 1000; ++i, Clock::Advance(0.01)) allowed += throttle.Allow(Kind, "busy");
    EXPECT_EQ(allowed, int(KeyedLogThrottle::Burst));
    EXPECT_TRUE(throttle.Allow("[TEST] Signed out", "busy"));
    EXPECT_EQ(AllowEach(0, 100), 100);

    Clock::Advance(KeyedLogThrottle::SecondsPerCount);
    throttle.Report();
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0], "[TEST] Signed in: 997 more in the last 70 s, left out of the log: all from busy");

    // One that keeps on is written once in a while, and one back after a while away as a newcomer.
    for (int minute = 0; minute < 60; ++minute, Clock::Advance(60)) {
        allowed = 0;
        for (int i = 0; i < 100; ++i) allowed += throttle.Allow(Kind, "busy");
        EXPECT_EQ(allowed, minute % 10 == 9) << minute;
    }
    Clock::Advance(KeyedLogThrottle::Burst * KeyedLogThrottle::SecondsPerLine);
    allowed = 0;
    for (int i = 0; i < 100; ++i) allowed += throttle.Allow(Kind, "busy");
    EXPECT_EQ(allowed, int(KeyedLogThrottle::Burst));
}

TEST_F(KeyedLogThrottleTest, KeysBeyondTheCapShareOneBudgetUntilOldOnesAreForgotten) {
    constexpr int Cap = int(KeyedLogThrottle::MaxKeys);
    EXPECT_EQ(AllowEach(0, 3 * Cap), Cap + int(LogThrottle::Burst));
    // Once their budget is whole again, keys are as good as new, and make room for others.
    Clock::Advance(KeyedLogThrottle::Burst * KeyedLogThrottle::SecondsPerLine);
    EXPECT_EQ(AllowEach(3 * Cap, Cap), Cap);
}

}
}
