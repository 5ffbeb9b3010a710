#pragma once

#include "SessionLogWatch.h"

namespace Galeborne::Bench {

/// The real server, to which many real accounts sign in, send `CmdInitialize` eight times so that they are dropped for
/// command spam, and sign in again at once, over and over. Its session log and the backend's event store must grow by
/// little, and a newcomer dropped afterwards must still be written and reported by name. Bounded: it ends by itself.
class SpamDropLoop {
public:
    /// What the log and the event store may grow by in ten minutes of the loop, and in any shorter one.
    static constexpr double PromisedMebibytes = 1;
    static constexpr std::int64_t PromisedEvents = 5000;
    static constexpr double PromisedEventMebibytes = 5;
    static constexpr double PromisedSeconds = 600;

    explicit SpamDropLoop(int accounts);

    void Run(double seconds);
    [[nodiscard]] std::string Summary() const;
    /// Throws when the log or the store grew too much, or forgot the newcomer.
    void RequirePromises() const;

private:
    /// Whether the newcomer's drop was written and reported with his name.
    void DropNewcomer();

    Testbed testbed;
    SessionLogWatch watch{testbed};
    int accountCount = 0;
    double loopSeconds = 0;
    std::int64_t drops = 0;
    bool newcomerDropped = false;
    bool newcomerWritten = false;
    bool newcomerReported = false;
};

}
