/*
 * Limits how often each kind of line is logged, with a budget for each kind that refills over
 * time. Allow first collects the counts that are due, then spends a line or counts the caller's as
 * left out. Budgets are touched only under the mutex, while the counts are written after it is
 * released: sinks may log and so come back to this throttle, whose mutex is not recursive.
 */
#include "engine/core/LogThrottle.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Galeborne {

namespace {

constexpr std::string_view FurtherKinds = "[LOG] Lines of further kinds";

}

LogThrottle& LogThrottle::Peers() {
    // Never destroyed, like the log itself.
    static LogThrottle& throttle = *new LogThrottle;
    return throttle;
}

bool LogThrottle::Allow(std::string_view kind) {
    const double now = Clock::RealTime();
    std::vector<std::string> counts;
    bool allowed = false;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(now);
        auto found = budgets.find(kind);
        if (found == budgets.end()) {
            // The shared budget is created beyond the limit, so the map holds at most maxKinds + 1
            // entries.
            if (pace.maxKinds && budgets.size() >= *pace.maxKinds) kind = FurtherKinds;
            found = budgets.try_emplace(std::string(kind), Budget{.lines = pace.burst, .at = now}).first;
        }
        Budget& budget = found->second;
        Refill(budget, now);
        // Once some are left out, their count has the next turn.
        allowed = budget.leftOut == 0 && budget.lines >= 1;
        if (allowed)
            budget.lines -= 1;
        else if (budget.leftOut++ == 0)
            budget.leftOutSince = now;
    }
    // Written without asking for admission, or a count could itself be throttled and counted.
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Warning, count);
    return allowed;
}

void LogThrottle::Report() {
    std::vector<std::string> counts;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(Clock::RealTime());
    }
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Warning, count);
}

void LogThrottle::Refill(Budget& budget, double now) const {
    // Fractions are kept: at 60 seconds a line, 30 seconds add 0.5. A clock that steps back adds
    // nothing.
    budget.lines = std::min(pace.burst, budget.lines + std::max(0.0, now - budget.at) / pace.secondsPerLine);
    budget.at = now;
}

std::vector<std::string> LogThrottle::TakeDueCounts(double now) {
    std::vector<std::string> counts;
    for (auto& [name, budget] : budgets) {
        // The wait runs from the first line left out, not from the last count.
        if (budget.leftOut == 0 || now - budget.leftOutSince < pace.secondsPerCount) continue;
        counts.push_back(fmt::format("{}: {} more in the last {:.0f} s, left out of the log",
                                     fmt::format(fmt::runtime(pace.countName), name), budget.leftOut,
                                     now - budget.leftOutSince));
        // The count takes the turn of a line, so that a steady flood writes nothing else.
        Refill(budget, now);
        // With a burst of 60, 10 seconds a line and a count after 60, an emptied budget has
        // regained 6 lines by now; the count takes one and 5 may follow.
        budget.lines -= 1;
        budget.leftOut = 0;
    }
    return counts;
}

}
