#pragma once

#include "engine/core/LogThrottle.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Galeborne {

/// Keeps what one of many keys does over and over from filling the log, while every key that is new, or back after a
/// while, is heard of. A key is whoever causes the lines, as the program names them. Of each kind of line a few of
/// every key are written, and then one every `SecondsPerLine`; the rest are counted, all keys of a kind together, into
/// one line a minute. Memory stays bounded however many keys there are: once a kind knows `MaxKeys`, those whose whole
/// budget is back are forgotten, since they would be written as newcomers anyway, and while none is, further keys share
/// one budget of that kind. Time is `Clock::RealTime`.
class KeyedLogThrottle {
public:
    static constexpr double Burst = 3;
    static constexpr double SecondsPerLine = 600;
    static constexpr double SecondsPerCount = LogThrottle::SecondsPerLine;
    /// Known at once, of each kind.
    static constexpr std::size_t MaxKeys = 1024;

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
        double lines = Burst;
        double at = 0;
        std::int64_t leftOut = 0;

        void Refill(double now);
        [[nodiscard]] bool IsWhole(double now) const;
    };
    struct Kind {
        std::map<std::string, Budget, std::less<>> keys;
        std::int64_t leftOut = 0;
        double leftOutSince = 0;
        /// When the keys were last swept for those to forget.
        double forgottenAt = 0;
    };

    /// Takes a line from the key's budget, or counts it; none when the kind knows too many keys already.
    [[nodiscard]] std::optional<bool> Take(std::string_view kindName, std::string_view key, double now);
    [[nodiscard]] std::vector<std::string> TakeDueCounts(double now);
    /// Forgets the keys that would be written as newcomers anyway.
    static void Forget(Kind& kind, double now);

    std::mutex mutex;
    std::map<std::string, Kind, std::less<>> kinds;
    /// For the keys beyond `MaxKeys`.
    LogThrottle shared;
};

}
