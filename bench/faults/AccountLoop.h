#pragma once

#include "SessionLogWatch.h"

namespace Galeborne::Bench {

/// The real server, on which many real accounts do one thing over and over while its session log is watched, and a
/// newcomer who signs in afterwards must still be recorded. Bounded: it ends by itself.
class AccountLoop {
public:
    /// What the log may grow by in ten minutes of a loop, and in any shorter one.
    static constexpr double PromisedMebibytes = 1;
    static constexpr double PromisedSeconds = 600;

protected:
    explicit AccountLoop(int accounts);

    /// The accounts of the loop, and the newcomer's, which the loop leaves alone.
    [[nodiscard]] std::span<const Online::SessionBody> Accounts() const;
    [[nodiscard]] const Online::SessionBody& Newcomer() const;
    /// Runs `step` for that long, watching the log.
    void Loop(double seconds, const std::function<void()>& step);
    /// How many times over the promises of ten minutes the loop may take.
    [[nodiscard]] double Share() const { return std::max(1.0, seconds / PromisedSeconds); }
    /// Throws when the log grew by more than promised for what the accounts did, such as "sign in over and over".
    void RequireLittleGrowth(std::string_view doing) const;
    /// Throws when the log forgot the newcomer after the loop, which `name` names, such as "flood".
    void RequireNewcomerRecorded(std::string_view name) const;

    Testbed testbed;
    SessionLogWatch watch{testbed};
    int accountCount = 0;
    double seconds = 0;
};

}
