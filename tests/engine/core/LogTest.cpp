/*
 * Floods the log with records of one form and checks that the guard limits what is written without
 * losing count of what it leaves out. Time is moved by hand through Clock, so hours of records
 * take no real waiting. The second test mixes plain records with those of a KeyedLogThrottle,
 * whose newcomers must still get through.
 */
#include "engine/core/Log.h"
#include "engine/core/KeyedLogThrottle.h"
#include "support/LogCaptureTest.h"

namespace Galeborne {
namespace {

class LogTest : public Testing::LogCaptureTest {
protected:
    /// Records of one form at that pace for that long, and then two quiet minutes for the last count.
    Outcome Send(double secondsApart, double seconds) {
        // The two closing strings are how the lines begin for a written record and for a count of
        // those left out.
        return Flood(
            secondsApart, seconds, 2 * Log::SecondsPerLeftOutCount,
            [](int i) { Log::Info("[TEST] Rebuilt observers for {} objects.", i); }, [] { Log::ReportLeftOut(); },
            "[TEST] Rebuilt", R"(Records like "[TEST] Rebuilt observers for {} objects.": )");
    }
};

TEST_F(LogTest, NoFormFillsTheLogAndAQuietOneIsWrittenWhole) {
    constexpr double Hour = 3600;
    // A flood, a steady stream faster than the guard's pace, and one at its pace.
    const std::tuple<double, double, bool> cases[] = {
        {0.001, 90, false}, {1, 10 * Hour, false}, {Log::SecondsPerFormRecord, 10 * Hour, true}};
    for (const auto& [secondsApart, seconds, whole] : cases) {
        SCOPED_TRACE(secondsApart);
        const Outcome outcome = Send(secondsApart, seconds);
        // The most lines the guard may give: the burst, and then one for each SecondsPerFormRecord
        // of the run, its two quiet minutes included.
        const double turns = Log::FormBurst + (seconds + 2 * Log::SecondsPerLeftOutCount) / Log::SecondsPerFormRecord;
        EXPECT_GE(outcome.written, int(Log::FormBurst));
        EXPECT_LE(outcome.written + outcome.counts, turns + 1);
        // Each record is either written or counted, so none is lost or counted twice.
        EXPECT_EQ(outcome.written + outcome.counted, outcome.sent);
        EXPECT_EQ(outcome.written == outcome.sent, whole);
        // The budget is back after a quiet spell.
        Clock::Advance(Log::FormBurst * Log::SecondsPerFormRecord);
    }
}

TEST_F(LogTest, FormsAreApartAndTheNewcomerOfAThrottleIsWrittenDuringAFlood) {
    constexpr std::string_view Accepted = "Connection accepted";
    KeyedLogThrottle throttle;
    // The clock stands still in this loop, so no budget refills. Each of the 30 keys comes up at
    // least 33 times.
    for (int i = 0; i < 1000; ++i) {
        throttle.Info(Accepted, fmt::format("captain{}", i % 30), "[TEST] Connection {} accepted", i);
        Log::Warning("[TEST] Refused {}", i);
        Log::Write(Log::Kind::Exception, "Net::MalformedMessage: too short");
    }
    const auto count = [&](std::string_view start) {
        return std::ranges::count_if(lines, [&](const std::string& line) { return line.starts_with(start); });
    };
    EXPECT_EQ(count("[TEST] Refused"), int(Log::FormBurst));
    EXPECT_EQ(count("Net::MalformedMessage"), int(Log::FormBurst));
    EXPECT_EQ(count("[TEST] Connection"), 30 * int(KeyedLogThrottle::Burst));

    throttle.Info(Accepted, "newcomer", "[TEST] Connection {} accepted", "newcomer");
    Log::Error("[TEST] Another form {}", 1);
    EXPECT_EQ(std::vector(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"[TEST] Connection newcomer accepted", "[TEST] Another form 1"}));
}

}
}
