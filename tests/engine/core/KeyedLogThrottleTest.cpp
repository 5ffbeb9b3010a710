#include "engine/core/KeyedLogThrottle.h"
#include "support/LogCaptureTest.h"

namespace Galeborne {
namespace {

constexpr std::string_view Kind = "[TEST] Signed in";

class KeyedLogThrottleTest : public Testing::LogCaptureTest {
protected:
    /// How many of the keys, each once, may be written.
    int AllowEach(int from, int count, std::string_view kind = Kind) {
        int allowed = 0;
        for (int key = from; key < from + count; ++key) allowed += throttle.Allow(kind, fmt::format("key{}", key));
        return allowed;
    }

    KeyedLogThrottle throttle;
};

TEST_F(KeyedLogThrottleTest, AFewOfAKeyThenOneNowAndThenWhileEveryOtherKeyIsWritten) {
    int allowed = 0;
    for (int i = 0; i < 1000; ++i, Clock::Advance(0.01)) allowed += throttle.Allow(Kind, "busy");
    EXPECT_EQ(allowed, int(KeyedLogThrottle::Burst));
    EXPECT_TRUE(throttle.Allow("[TEST] Signed out", "busy"));
    EXPECT_EQ(AllowEach(0, 100), 100);

    Clock::Advance(KeyedLogThrottle::SecondsPerCount);
    throttle.Report();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0], "[TEST] Signed in: 997 more in the last 70 s, left out of the log: all from busy");

    // One that keeps on is written once in a while, and one back after a while away as a newcomer.
    for (int minute = 0; minute < 60; ++minute, Clock::Advance(60)) {
        allowed = 0;
        for (int i = 0; i < 100; ++i) allowed += throttle.Allow(Kind, "busy");
        EXPECT_EQ(allowed, minute % 10 == 9) << minute;
    }
    for (const double away : {KeyedLogThrottle::Burst * KeyedLogThrottle::SecondsPerLine, 24 * 3600.0}) {
        Clock::Advance(away);
        allowed = 0;
        for (int i = 0; i < 200; ++i) allowed += throttle.Allow(Kind, "busy");
        EXPECT_EQ(allowed, int(KeyedLogThrottle::Burst)) << away;
    }
}

TEST_F(KeyedLogThrottleTest, EachMinutesCountNamesTheBusiestOfThatMinute) {
    for (int i = 0; i < 50; ++i) (void)throttle.Allow(Kind, "before");
    Clock::Advance(KeyedLogThrottle::SecondsPerCount);
    throttle.Report();
    for (int i = 0; i < 6; ++i) (void)throttle.Allow(Kind, "busy");
    (void)throttle.Allow(Kind, "before");
    Clock::Advance(KeyedLogThrottle::SecondsPerCount);
    throttle.Report();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[1], "[TEST] Signed in: 4 more in the last 60 s, left out of the log: 3 from busy and the rest from "
                        "1 others");
}

TEST_F(KeyedLogThrottleTest, ACrowdThatKeepsOnWritesLittleAndEveryNewcomerIsWritten) {
    constexpr int Crowd = 10'000, Rounds = 20;
    constexpr double SecondsPerRound = 3;
    int allowed = 0;
    for (int round = 0; round < Rounds; ++round, Clock::Advance(SecondsPerRound))
        allowed += AllowEach(0, Crowd) + AllowEach(0, Crowd, "[TEST] Signed out");
    // A line for each newcomer, and of each kind the share of those it knows and of those new to it.
    constexpr double Share =
        KeyedLogThrottle::KindBurst + Rounds * SecondsPerRound / KeyedLogThrottle::KindSecondsPerLine;
    EXPECT_LE(allowed, Crowd + int(3 * (Share + 1)));
    EXPECT_EQ(AllowEach(Crowd, 3), 3);
}

TEST_F(KeyedLogThrottleTest, TheLongestSilentAreForgottenToMakeRoomAndNewcomersThenShareABudget) {
    constexpr int Cap = int(KeyedLogThrottle::MaxKeys), Burst = int(KeyedLogThrottle::KindBurst);
    for (int i = 0; i < 3; ++i) (void)throttle.Allow(Kind, "first");
    for (int key = 0; key < Cap; ++key, Clock::Advance(0.01)) (void)throttle.Allow(Kind, fmt::format("key{}", key));
    // Forgotten, it is a newcomer again, as may be the rest that were: for a while newcomers share a budget, of which
    // the last key, for whom room was made, took a line too.
    EXPECT_TRUE(throttle.Allow(Kind, "first"));
    EXPECT_EQ(AllowEach(Cap, 2 * Burst), Burst - 2);
    Clock::Advance(KeyedLogThrottle::SecondsPerLine);
    EXPECT_EQ(AllowEach(Cap + 2 * Burst, 2 * Burst), 2 * Burst);
}

}
}
