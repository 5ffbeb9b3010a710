#pragma once

#include "engine/core/LogThrottle.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Galeborne {

/// Keeps what one of many keys does over and over from filling the log, while every key that is new is heard of,
/// however many others keep on. A key is whoever causes the lines, as the program names them. The first line of a key
/// that no kind knows is written at once. After that, of each kind of line a few of every key are written, and then one
/// every `SecondsPerLine`, and all the keys of a kind together write no more than `KindBurst` lines at once and then
/// one every `KindSecondsPerLine`, those new to the kind and those it knows each; the rest are counted, all keys of a
/// kind together, into one line a minute. A newcomer thus costs the log one line, and a crowd that keeps on, however
/// large, a few lines a minute. A kind remembers the `MaxKeys` it heard of last: once it has had to forget the longest
/// silent to make room, for a while even keys that no kind knows, who may be those it forgot, share its budget for
/// those new to it. Memory thus stays bounded however many keys there are. Time is `Clock::RealTime`.
class KeyedLogThrottle {
public:
    static constexpr double Burst = 3;
    static constexpr double SecondsPerLine = 600;
    static constexpr double SecondsPerCount = LogThrottle::SecondsPerLine;
    /// Of each kind, for those new to it and for those it knows: more than a full server's captains.
    static constexpr double KindBurst = 128;
    static constexpr double KindSecondsPerLine = 6;
    /// Known at once, of each kind, at some 60 bytes each. So many newcomers cost the log under 1 MiB, and it takes
    /// more accounts than that, signing in, to make a kind forget.
    static constexpr std::size_t MaxKeys = 10240;

    /// The one for what remote peers cause in this process.
    static KeyedLogThrottle& Peers();

    /// Whether a line of the kind about the key may be written now. One that may not is counted.
    [[nodiscard]] bool Allow(std::string_view kind, std::string_view key);
    /// Writes the counts whose minute is over. `Allow` does it too, so that a program without frames need not call it.
    void Report();

    template <class... Args>
    void Info(std::string_view kind, std::string_view key, fmt::format_string<Args...> format, Args&&... args) {
        if (Allow(kind, key)) Log::WriteAdmitted(Log::Kind::Info, fmt::format(format, std::forward<Args>(args)...));
    }

private:
    struct Budget {
        /// Lines that may be written; below 1, none may.
        double lines = 0;
        /// When it was last drawn on: for a key's own, when the key was last heard of.
        double at = 0;
        std::int64_t leftOut = 0;

        void Refill(double now, double burst, double secondsPerLine);
        /// Takes a line, when there is one.
        [[nodiscard]] bool Take(double now, double burst, double secondsPerLine);
    };
    struct Kind {
        /// By the key's hash: two keys that share one share a budget, and nothing worse.
        std::unordered_map<std::size_t, Budget> keys;
        Budget newcomers{.lines = KindBurst};
        Budget known{.lines = KindBurst};
        std::int64_t leftOut = 0;
        double leftOutSince = 0;
        /// Of the keys left out in the minute, the one with the most.
        std::string most;
        std::int64_t mostLeftOut = 0;
        /// When keys were last forgotten to make room; none while the kind knows every key it heard of.
        std::optional<double> forgottenAt;
    };

    [[nodiscard]] bool Take(std::string_view kindName, std::string_view key, double now);
    /// Whether no kind knows the key, and none of it can have been forgotten a moment ago.
    [[nodiscard]] bool IsNewcomer(const Kind& kind, std::size_t hash, double now) const;
    [[nodiscard]] std::vector<std::string> TakeDueCounts(double now);
    /// Forgets the quarter of the keys that have been silent the longest.
    static void MakeRoom(Kind& kind);

    std::mutex mutex;
    std::map<std::string, Kind, std::less<>> kinds;
};

}
