#pragma once

#include "engine/core/Log.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace Galeborne {

/// Keeps what remote peers cause from filling the log. Of each kind of line a few are written, and then one a minute:
/// the count of those left out, or a line itself once nothing is left out. A flood of any pace, from any number of
/// addresses, thus costs the log a line a minute for each kind. Time is `Clock::RealTime`, which tests may replace.
class LogThrottle {
public:
    static constexpr double Burst = 5;
    static constexpr double SecondsPerLine = 60;
    /// Kinds are named by the program, never by text that came from a peer. Should one be, its made-up kinds share one
    /// budget once there are this many.
    static constexpr std::size_t MaxKinds = 64;

    /// How many lines of a kind are written, and how its count is told.
    struct Pace {
        double burst = Burst;
        double secondsPerLine = SecondsPerLine;
        double secondsPerCount = SecondsPerLine;
        /// None where only the program names the kinds.
        std::optional<std::size_t> maxKinds = MaxKinds;
        /// The kind as its count line names it.
        std::string_view countName = "{}";
    };

    LogThrottle() = default;
    explicit LogThrottle(const Pace& pace) : pace(pace) {}

    /// The one for what remote peers cause in this process.
    static LogThrottle& Peers();

    /// Whether a line of the kind may be written now. One that may not is counted.
    [[nodiscard]] bool Allow(std::string_view kind);
    /// Writes the counts whose minute is over. `Allow` does it too, so that a program without frames need not call it.
    void Report();

    template <class... Args>
    void Warning(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) {
        if (Allow(kind)) Log::WriteAdmitted(Log::Kind::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    void Error(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) {
        if (Allow(kind)) Log::WriteAdmitted(Log::Kind::Error, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    struct Budget {
        /// Lines that may be written, less those that the counts have taken; below 1, none may.
        double lines = 0;
        double at = 0;
        std::int64_t leftOut = 0;
        double leftOutSince = 0;
    };

    void Refill(Budget& budget, double now) const;
    [[nodiscard]] std::vector<std::string> TakeDueCounts(double now);

    const Pace pace;
    std::mutex mutex;
    std::map<std::string, Budget, std::less<>> budgets;
};

}
