/*
 * Keeps the newcomer's account at the front of the testbed's list and gives the loop the rest.
 * Loop stores its duration, from which the permitted growth is worked out, so it has to run before
 * RequireLittleGrowth.
 */
#include "AccountLoop.h"

namespace Galeborne::Bench {

namespace {

const std::string Region = "1/1";
constexpr int Newcomers = 1;

}

AccountLoop::AccountLoop(int accounts) : testbed(accounts + Newcomers, {&Region, 1}), accountCount(accounts) {}

std::span<const Online::SessionBody> AccountLoop::Accounts() const {
    return std::span(testbed.Accounts()).subspan(Newcomers);
}

const Online::SessionBody& AccountLoop::Newcomer() const {
    return testbed.Accounts().front();
}

void AccountLoop::Loop(double loopSeconds, const std::function<void()>& step) {
    seconds = loopSeconds;
    watch.Measure(seconds, step);
}

void AccountLoop::RequireLittleGrowth(std::string_view doing) const {
    // Loops of up to 600 s may add less than 1 MiB; one of 1500 s has a share of 2.5 and may add
    // less than 2.5 MiB.
    if (watch.Growth() >= PromisedMebibytes * Share())
        throw std::runtime_error(
            fmt::format("broken: captains who {} grow the log by under 1 MiB in 10 minutes", doing));
}

void AccountLoop::RequireNewcomerRecorded(std::string_view name) const {
    if (!watch.NewcomerRecorded())
        throw std::runtime_error(fmt::format("broken: after the {}, a newcomer signs in and the log records it", name));
}

}
