#include "engine/core/KeyedLogThrottle.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Galeborne {

namespace {

/// A full table is swept no more often than this, however many new keys come.
constexpr double SecondsPerSweep = 1;

}

KeyedLogThrottle& KeyedLogThrottle::Peers() {
    // Never destroyed, like the log itself.
    static KeyedLogThrottle& throttle = *new KeyedLogThrottle;
    return throttle;
}

bool KeyedLogThrottle::Allow(std::string_view kind, std::string_view key) {
    const double now = Clock::RealTime();
    std::vector<std::string> counts;
    std::optional<bool> allowed;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(now);
        allowed = Take(kind, key, now);
    }
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Info, count);
    return allowed ? *allowed : shared.Allow(kind);
}

void KeyedLogThrottle::Report() {
    std::vector<std::string> counts;
    {
        const std::lock_guard lock(mutex);
        counts = TakeDueCounts(Clock::RealTime());
    }
    for (const std::string& count : counts) Log::WriteAdmitted(Log::Kind::Info, count);
    shared.Report();
}

void KeyedLogThrottle::Budget::Refill(double now) {
    lines = std::min(Burst, lines + std::max(0.0, now - at) / SecondsPerLine);
    at = now;
}

bool KeyedLogThrottle::Budget::IsWhole(double now) const {
    return leftOut == 0 && lines + (now - at) / SecondsPerLine >= Burst;
}

std::optional<bool> KeyedLogThrottle::Take(std::string_view kindName, std::string_view key, double now) {
    auto foundKind = kinds.find(kindName);
    if (foundKind == kinds.end()) foundKind = kinds.try_emplace(std::string(kindName)).first;
    Kind& kind = foundKind->second;
    auto found = kind.keys.find(key);
    if (found == kind.keys.end()) {
        if (kind.keys.size() >= MaxKeys) Forget(kind, now);
        if (kind.keys.size() >= MaxKeys) return std::nullopt;
        found = kind.keys.try_emplace(std::string(key), Budget{.at = now}).first;
    }
    Budget& budget = found->second;
    budget.Refill(now);
    if (budget.lines >= 1) {
        budget.lines -= 1;
        return true;
    }
    ++budget.leftOut;
    if (kind.leftOut++ == 0) kind.leftOutSince = now;
    return false;
}

std::vector<std::string> KeyedLogThrottle::TakeDueCounts(double now) {
    std::vector<std::string> counts;
    for (auto& [name, kind] : kinds) {
        if (kind.leftOut == 0 || now - kind.leftOutSince < SecondsPerCount) continue;
        int keysLeftOut = 0;
        const std::pair<const std::string, Budget>* most = nullptr;
        for (auto& entry : kind.keys) {
            if (entry.second.leftOut == 0) continue;
            ++keysLeftOut;
            if (!most || entry.second.leftOut > most->second.leftOut) most = &entry;
        }
        const std::string whence = keysLeftOut == 1 ? fmt::format("all from {}", most->first)
                                                    : fmt::format("{} from {} and the rest from {} others",
                                                                  most->second.leftOut, most->first, keysLeftOut - 1);
        counts.push_back(fmt::format("{}: {} more in the last {:.0f} s, left out of the log: {}", name, kind.leftOut,
                                     now - kind.leftOutSince, whence));
        for (auto& [key, budget] : kind.keys) budget.leftOut = 0;
        kind.leftOut = 0;
    }
    return counts;
}

void KeyedLogThrottle::Forget(Kind& kind, double now) {
    if (now < kind.forgottenAt + SecondsPerSweep) return;
    kind.forgottenAt = now;
    std::erase_if(kind.keys, [&](const auto& entry) { return entry.second.IsWhole(now); });
}

}
