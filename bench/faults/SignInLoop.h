#pragma once

#include "SessionLogWatch.h"

namespace Galeborne::Bench {

/// The real server, to which many real accounts sign in and leave again at once, over and over: greeting, token and
/// goodbye. Its session log must grow by little and still record the newcomer who signs in afterwards. Bounded: it
/// ends by itself.
class SignInLoop {
public:
    /// What the log may grow by in ten minutes of the loop, and in any shorter one.
    static constexpr double PromisedMebibytes = 1;
    static constexpr double PromisedSeconds = 600;

    explicit SignInLoop(int accounts);

    void Run(double seconds);
    /// What was measured, in lines.
    [[nodiscard]] std::string Summary() const;
    /// Throws when the log grew too much, or forgot the newcomer.
    void RequirePromises() const;

private:
    Testbed testbed;
    SessionLogWatch watch{testbed};
    int accountCount = 0;
    double loopSeconds = 0;
    std::int64_t signIns = 0;
    std::int64_t refusals = 0;
};

}
