#pragma once

#include "AccountLoop.h"

namespace Galeborne::Bench {

/// Many real accounts sign in, send `CmdInitialize` eight times so that they are dropped for command spam, and sign
/// in again at once, over and over. The backend's event store must grow by little too, and a newcomer dropped
/// afterwards must still be written and reported by name.
class SpamDropLoop : public AccountLoop {
public:
    /// What the event store may grow by in ten minutes of the loop, and in any shorter one.
    static constexpr std::int64_t PromisedEvents = 5000;
    static constexpr double PromisedEventMebibytes = 5;

    explicit SpamDropLoop(int accounts) : AccountLoop(accounts) {}

    void Run(double seconds);
    [[nodiscard]] std::string Summary() const;
    /// Throws when the log or the store grew too much, or forgot the newcomer.
    void RequirePromises() const;

private:
    /// Whether the newcomer's drop was written and reported with his name.
    void DropNewcomer();

    std::int64_t drops = 0;
    bool newcomerDropped = false;
    bool newcomerWritten = false;
    bool newcomerReported = false;
};

}
