/*
 * Keeps suspended coroutines alive and decides when they go on or end. Suspend files a flow in a
 * shared table, and Resume or Stop takes it out again. Delays also file it under a deadline, which
 * ResumeDue checks against the game clock or the real one. Finish wakes the flows that wait for
 * this one.
 */
#include "engine/core/Task.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

#include <map>
#include <unordered_map>

namespace Galeborne {
namespace {

using Detail::Flow;
/// By deadline; equal deadlines keep their order.
using Timers = std::multimap<double, std::shared_ptr<Flow>>;

struct Waiting {
    // These references keep a suspended flow alive even when nobody holds its task.
    std::unordered_map<Flow*, std::shared_ptr<Flow>> flows;
    Timers gameTimers, realTimers;
};

Waiting& TheWaiting() {
    static Waiting& waiting = *new Waiting;
    return waiting;
}

void TakeDue(Timers& timers, double now, std::vector<std::shared_ptr<Flow>>& due) {
    while (!timers.empty() && timers.begin()->first <= now)
        due.push_back(std::move(timers.extract(timers.begin()).mapped()));
}

}

Flow::~Flow() {
    // Once the flow goes, nobody can ask for the failure any more, so it is logged here.
    if (failure && !observed) Log::Write(Log::Kind::UnobservedTask, Log::Describe(failure));
}

bool Flow::Suspend(std::coroutine_handle<> frame) {
    suspended = frame;
    TheWaiting().flows.emplace(this, shared_from_this());
    if (!stopped) return true;
    // Stop was called while the coroutine ran and could only set the flag. Now that it is
    // suspended, its frame can be destroyed; false tells the caller that it is gone.
    Stop();
    return false;
}

void Flow::Resume() {
    // A timer can still hold a flow that was stopped; it has no frame left, so the wake-up does
    // nothing.
    if (!suspended) return;
    if (HostHasStopped()) return Stop();
    // The table may hold the last reference, and the flow must outlive the rest of this call.
    const auto keep = shared_from_this();
    TheWaiting().flows.erase(this);
    // The handle is cleared first, because the coroutine may suspend again and store a new one
    // before resume returns.
    std::exchange(suspended, nullptr).resume();
}

void Flow::Stop() {
    stopped = true;
    if (!suspended) return;
    const auto keep = shared_from_this();
    TheWaiting().flows.erase(this);
    std::exchange(suspended, nullptr).destroy();
    host = nullptr;
    self.reset();
}

void Flow::Finish() {
    const auto keep = shared_from_this();
    done = true;
    host = nullptr;
    // The object may be the last to hold this flow's task, and the waiters may still use the object.
    const auto object = std::move(self);
    for (const auto& waiter : std::exchange(waiters, {})) waiter->Resume();
}

bool Flow::HostHasStopped() const {
    // An inactive owner counts as stopped, so a flow that comes due meanwhile is ended, not
    // paused. Without a host this never applies.
    return host && !(host->IsAlive() && host->Owner().IsActive());
}

void Flow::AbandonAll() {
    // Starts from the front each time, as Stop erases its entry and destroying a frame may change
    // the table further.
    auto& flows = TheWaiting().flows;
    while (!flows.empty()) flows.begin()->first->Stop();
}

void Routine::promise_type::unhandled_exception() {
    Log::CaughtException();
}

Delay Delay::GameSeconds(double seconds) {
    return {true, Clock::PreciseTime() + (seconds > 0 ? seconds : 0)};
}

Delay Delay::RealSeconds(double seconds) {
    return {false, Clock::PreciseUnscaledTime() + (seconds > 0 ? seconds : 0)};
}

Task<> Delay::Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

void Delay::Enqueue(std::shared_ptr<Flow> flow, std::coroutine_handle<> frame) const {
    Timers& timers = gameTime ? TheWaiting().gameTimers : TheWaiting().realTimers;
    // Just after now at the least, so that a wait never ends in the frame that began it.
    const double now = gameTime ? Clock::PreciseTime() : Clock::PreciseUnscaledTime();
    // A delay of 0 begun at time 5 falls just above 5, so ResumeDue passes it over until the clock
    // moves.
    const double due = std::max(deadline, std::nextafter(now, now + 1));
    if (flow->Suspend(frame)) timers.emplace(due, std::move(flow));
}

void Delay::ResumeDue() {
    std::vector<std::shared_ptr<Flow>> due;
    TakeDue(TheWaiting().gameTimers, Clock::PreciseTime(), due);
    TakeDue(TheWaiting().realTimers, Clock::PreciseUnscaledTime(), due);
    // Both clocks are collected before anything resumes, so waits begun by these flows are left
    // for a later call.
    for (const auto& flow : due) flow->Resume();
}

void Delay::Reset() {
    TheWaiting().gameTimers.clear();
    TheWaiting().realTimers.clear();
}

}
