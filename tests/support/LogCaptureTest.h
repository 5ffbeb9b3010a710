#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace Galeborne::Testing {

/// For tests of what the log lets through: the clock stands still until it is advanced, and every line is kept.
class LogCaptureTest : public ::testing::Test {
protected:
    /// Of lines sent at a steady pace: how many were written, and how many were told of in how many counts.
    struct Outcome {
        int sent = 0;
        int written = 0;
        int counts = 0;
        std::int64_t counted = 0;
    };

    LogCaptureTest() { Clock::UseManualTime(DateTime::FromCivil(2026, 3, 11, 9, 30)); }
    ~LogCaptureTest() override { Log::RemoveSink(sink); }

    /// Has `send` write line after line, numbered from 0, at that pace for that long, and `report` write the counts
    /// after each and once more after `quietSeconds`. Lines that begin with `line` are those written, and those that
    /// begin with `count` are counts, with their number right after it.
    Outcome Flood(double secondsApart, double seconds, double quietSeconds, const std::function<void(int)>& send,
                  const std::function<void()>& report, std::string_view line, std::string_view count) {
        Outcome outcome;
        for (double elapsed = 0; elapsed < seconds; elapsed += secondsApart, Clock::Advance(secondsApart)) {
            send(outcome.sent++);
            report();
        }
        Clock::Advance(quietSeconds);
        report();
        for (const std::string& logged : std::exchange(lines, {})) {
            if (logged.starts_with(line)) ++outcome.written;
            if (!logged.starts_with(count)) continue;
            ++outcome.counts;
            const std::string_view number = std::string_view(logged).substr(count.size());
            outcome.counted += Text::ParseInt64(number.substr(0, number.find(' '))).value();
        }
        return outcome;
    }

    /// Every line logged, in order.
    std::vector<std::string> lines;

private:
    int sink =
        Log::AddSink([this](Log::Kind, std::string_view message, std::string_view) { lines.emplace_back(message); });
};

}
