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
            if (budgets.size() >= MaxKinds) kind = FurtherKinds;
            found = budgets.try_emplace(std::string(kind), Budget{.at = now}).first;
        }
        Budget& budget = found->second;
        budget.Refill(now);
        // Once some are left out, their count has the next turn.
        allowed = budget.leftOut == 0 && budget.lines >= 1;
        if (allowed)
            budget.lines -= 1;
        else if (budget.leftOut++ == 0)
            budget.leftOutSince = now;
    }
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

void LogThrottle::Budget::Refill(double now) {
    lines = std::min(Burst, lines + std::max(0.0, now - at) / SecondsPerLine);
    at = now;
}

std::vector<std::string> LogThrottle::TakeDueCounts(double now) {
    std::vector<std::string> counts;
    for (auto& [name, budget] : budgets) {
        if (budget.leftOut == 0 || now - budget.leftOutSince < SecondsPerLine) continue;
        counts.push_back(fmt::format("{}: {} more in the last {:.0f} s, left out of the log", name, budget.leftOut,
                                     now - budget.leftOutSince));
        // The count takes the turn of a line, so that a steady flood writes nothing else.
        budget.Refill(now);
        budget.lines -= 1;
        budget.leftOut = 0;
    }
    return counts;
}

}
