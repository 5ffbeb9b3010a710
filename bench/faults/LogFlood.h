#pragma once

#include "SessionLogWatch.h"

namespace Galeborne::Bench {

/// The real server, sent one message that it must refuse on each of many connections a second, from many addresses of
/// 127.0.0.0/8: mostly unknown handshake messages and game messages before the handshake, and now and then a
/// handshake message cut short or a token that cannot be put to the backend. Its session log must stay far from its cap
/// and still record the newcomer who signs in afterwards. Bounded: it ends by itself.
class LogFlood {
public:
    static constexpr int Newcomers = 2;
    /// What the log may grow by in the whole flood.
    static constexpr double PromisedMebibytes = 1;

    LogFlood();

    void Run(double seconds, int connectionsPerSecond, int addresses);
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when the log grew too much, or forgot the newcomer.
    void RequirePromises() const;

private:
    [[nodiscard]] const std::string& NextToken();

    Testbed testbed;
    SessionLogWatch watch{testbed};
    int nextAccount = 0;
    double floodSeconds = 0;
    int rate = 0;
    int addressCount = 0;
    std::int64_t begun = 0;
    std::int64_t welcomed = 0;
    bool newcomerBefore = false;
};

}
