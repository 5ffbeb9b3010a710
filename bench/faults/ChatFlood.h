#pragma once

#include "AccountLoop.h"

namespace Galeborne::Bench {

/// Many real accounts chat as fast as the server lets them: each says as much on the map channel as one connection
/// may, and then signs in anew, since a new connection starts with a new allowance. Every line relayed is an event that
/// the backend keeps, so this measures how fast its event store fills, and whether its ceiling still keeps it within a
/// disk's reach.
class ChatFlood : public AccountLoop {
public:
    /// What the whole store may take at its ceiling, at the size that these events have.
    static constexpr double PromisedCeilingMebibytes = 2048;

    explicit ChatFlood(int accounts) : AccountLoop(accounts) {}

    void Run(double seconds);
    [[nodiscard]] std::string Summary() const;
    /// Throws when nothing was relayed, or when the store at its ceiling would take more than promised.
    void RequirePromises() const;

private:
    [[nodiscard]] double CeilingMebibytes() const;

    std::int64_t sent = 0;
    std::int64_t relayed = 0;
    std::int64_t connections = 0;
    std::int64_t chatEvents = 0;
};

}
