#include "engine/core/KeyedLogThrottle.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Galeborne {

KeyedLogThrottle& KeyedLogThrottle::Peers() {
    // Never destroyed, like the log itself.
    static KeyedLogThrottle& throttle = *new KeyedLogThrottle;
    return throttle;
}

bool KeyedLogThrottle::Allow(std::string_view kind, std::string_view key) {
    const double now = Clock::RealTime();
    std::vector<std::string> counts;
    bool allowed = false;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(now);
        allowed = Take(kind, key, now);
    }
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Info, count);
    return allowed;
}

void KeyedLogThrottle::Report() {
    std::vector<std::string> counts;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(Clock::RealTime());
    }
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Info, count);
}

void KeyedLogThrottle::Budget::Refill(double now, double burst, double secondsPerLine) {
    // However long the wait, no more than the burst: a key back after a day writes a few lines, not all it missed.
    lines = std::min(burst, lines + std::max(0.0, now - at) / secondsPerLine);
    at = now;
}

bool KeyedLogThrottle::Budget::Take(double now, double burst, double secondsPerLine) {
    Refill(now, burst, secondsPerLine);
    if (lines < 1) return false;
    lines -= 1;
    return true;
}

bool KeyedLogThrottle::Take(std::string_view kindName, std::string_view key, double now) {
    auto foundKind = kinds.find(kindName);
    if (foundKind == kinds.end()) foundKind = kinds.try_emplace(std::string(kindName)).first;
    Kind& kind = foundKind->second;
    const std::size_t hash = std::hash<std::string_view>()(key);
    auto found = kind.keys.find(hash);
    const bool known = found != kind.keys.end();
    if (!known && kind.keys.size() >= MaxKeys) {
        MakeRoom(kind);
        kind.forgottenAt = now;
    }
    const bool newcomer = !known && IsNewcomer(kind, hash, now);
    if (!known) found = kind.keys.try_emplace(hash, Budget{.lines = Burst, .at = now}).first;
    // The key's own line is spent even when the kind has none to give: a crowd drains its own budgets as fast as it
    // keeps on, and leaves the kind's to those heard of seldom.
    Budget& budget = found->second;
    if (budget.Take(now, Burst, SecondsPerLine) &&
        (newcomer || (known ? kind.known : kind.newcomers).Take(now, KindBurst, KindSecondsPerLine)))
        return true;

    if (++budget.leftOut > kind.mostLeftOut) {
        kind.mostLeftOut = budget.leftOut;
        kind.most = key;
    }
    if (kind.leftOut++ == 0) kind.leftOutSince = now;
    return false;
}

bool KeyedLogThrottle::IsNewcomer(const Kind& kind, std::size_t hash, double now) const {
    // One forgotten a moment ago may be back as a newcomer, over and over.
    if (kind.forgottenAt && now - *kind.forgottenAt < SecondsPerLine) return false;
    return std::ranges::none_of(kinds, [&](const auto& entry) { return entry.second.keys.contains(hash); });
}

std::vector<std::string> KeyedLogThrottle::TakeDueCounts(double now) {
    std::vector<std::string> counts;
    for (auto& [name, kind] : kinds) {
        if (kind.leftOut == 0 || now - kind.leftOutSince < SecondsPerCount) continue;
        // Each key's count starts again with the minute, or the next minute's line names who was busy before.
        std::int64_t keysLeftOut = 0;
        for (auto& [hash, budget] : kind.keys) keysLeftOut += std::exchange(budget.leftOut, 0) > 0;
        const std::string whence = keysLeftOut <= 1 ? fmt::format("all from {}", kind.most)
                                                    : fmt::format("{} from {} and the rest from {} others",
                                                                  kind.mostLeftOut, kind.most, keysLeftOut - 1);
        counts.push_back(fmt::format("{}: {} more in the last {:.0f} s, left out of the log: {}", name, kind.leftOut,
                                     now - kind.leftOutSince, whence));
        kind.leftOut = 0;
        kind.most.clear();
        kind.mostLeftOut = 0;
    }
    return counts;
}

void KeyedLogThrottle::MakeRoom(Kind& kind) {
    std::vector<double> heardAt;
    heardAt.reserve(kind.keys.size());
    for (const auto& [hash, budget] : kind.keys) heardAt.push_back(budget.at);
    const auto quarter = heardAt.begin() + static_cast<std::ptrdiff_t>(heardAt.size() / 4);
    std::nth_element(heardAt.begin(), quarter, heardAt.end());
    const double silentSince = *quarter;
    std::erase_if(kind.keys, [&](const auto& entry) { return entry.second.at <= silentSince; });
}

}
