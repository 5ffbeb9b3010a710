#pragma once

#include "AccountLoop.h"

namespace Galeborne::Bench {

/// Many real accounts sign in and leave again at once, over and over: greeting, token and goodbye.
class SignInLoop : public AccountLoop {
public:
    explicit SignInLoop(int accounts) : AccountLoop(accounts) {}

    void Run(double seconds);
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when the log grew too much, or forgot the newcomer.
    void RequirePromises() const;

private:
    std::int64_t signIns = 0;
    std::int64_t refusals = 0;
};

}
