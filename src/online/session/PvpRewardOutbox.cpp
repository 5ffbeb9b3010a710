/*
 * Carries PvP kills from disk to the backend while the server is active. TryQueue stores a kill,
 * OnFrame starts a flush at most every two seconds, and the flush sends the pending records one
 * after another. SendAsync deletes a record only once the backend has resolved it, so a failed or
 * interrupted send is repeated later under the same operation id. The sending flag keeps two
 * flushes from overlapping.
 */
#include "online/session/PvpRewardOutbox.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/core/ScopeGuard.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/HttpEconomyAuthority.h"

namespace Galeborne::Online {

namespace {

constexpr double PollSeconds = 2;
constexpr int AttemptsPerFlush = 16;
constexpr double BackoffStepSeconds = 5;
constexpr double LongestBackoffSeconds = 60;

std::filesystem::path OutboxFolder() {
    const auto configured = Process::Environment("GALEBORNE_REWARD_OUTBOX");
    // A variable that is set but blank counts as not set.
    return configured && !Text::IsBlank(*configured) ? std::filesystem::path(*configured)
                                                     : Engine::DataFolder() / "server-pvp-outbox";
}

NetworkPlayerAvatar* ConnectedCaptain(std::string_view playerId) {
    for (const Net::Connection* connection : Net::Server::Connections()) {
        // A connection without a player, or with one of another type, gives null here and is
        // passed over.
        auto* avatar = dynamic_cast<NetworkPlayerAvatar*>(connection->Player());
        if (avatar && avatar->PlayerId() == playerId) return avatar;
    }
    return nullptr;
}

}

void PvpRewardOutbox::OnCreate() {
    instance = this;
    try {
        store.emplace(OutboxFolder());
        Log::Info("PvP durable outbox initialized.");
    } catch (const std::exception&) {
        // The store stays empty after a failure, so TryQueue answers false from then on and
        // OnFrame starts no flush.
        Log::Error("PvP durable outbox unavailable: {}", Log::Describe(std::current_exception()));
    }
}

bool PvpRewardOutbox::TryQueue(std::string_view attacker, std::string_view victim, std::string_view operation,
                               std::string_view map) {
    if (!instance || !instance->store) return false;
    try {
        instance->store->Enqueue(
            {std::string(attacker), std::string(victim), std::string(operation), std::string(map)});
        return true;
    } catch (const std::exception&) {
        Log::Error("PvP outbox write failed; lethal hit rejected: {}", Log::Describe(std::current_exception()));
        return false;
    }
}

void PvpRewardOutbox::OnFrame() {
    // A flush that takes longer than the poll interval is followed by the next one on the first
    // frame after it ends.
    if (!Net::Server::Active() || !store || sending || Clock::RealTime() < nextPoll) return;
    nextPoll = Clock::RealTime() + PollSeconds;
    FlushAsync();
}

Task<> PvpRewardOutbox::FlushAsync() {
    const ScopedFlag inFlight(sending);
    try {
        int attempts = 0;
        for (const PendingPvpReward& reward : store->Pending()) {
            // Tested anew for each record, because the component or the server may have gone while
            // the previous send was awaited.
            if (!IsAlive() || !Net::Server::Active() || attempts == AttemptsPerFlush) break;
            const auto backoff = backoffs.find(reward.operation);
            // Records still in their backoff do not use up the 16 attempts, so a run of failing
            // ones cannot hold back the others.
            if (backoff != backoffs.end() && backoff->second.retryAt > Clock::RealTime()) continue;
            ++attempts;
            co_await SendAsync(reward);
        }
    } catch (const std::exception&) {
        Log::Error("PvP outbox flush deferred: {}", Log::Describe(std::current_exception()));
    }
}

// The record is taken by value so that the coroutine keeps its own copy while suspended.
Task<> PvpRewardOutbox::SendAsync(PendingPvpReward reward) {
    const PvpSinkResult result = co_await HttpEconomyAuthority::ResolvePvpSinkAsync(reward.attacker, reward.victim,
                                                                                    reward.operation, reward.map);
    if (!IsAlive()) co_return;

    if (!result.Resolved) {
        Backoff& backoff = backoffs[reward.operation];
        ++backoff.failures;
        // The wait grows by 5 seconds with each failure: 5, 10, 15, and 60 from the twelfth on. It
        // is kept in memory only, so a restart tries every record at once.
        backoff.retryAt = Clock::RealTime() + std::min(LongestBackoffSeconds, backoff.failures * BackoffStepSeconds);
        Log::Warning("PvP reward remains queued: operation={}", reward.operation);
        co_return;
    }
    // Deleting comes before the notice to the attacker. If it throws, FlushAsync ends, no notice
    // goes out, and the record is sent again later.
    store->Acknowledge(reward.operation);
    backoffs.erase(reward.operation);
    Log::Info("PvP durable reward acknowledged: operation={}", reward.operation);
    if (auto* attacker = ConnectedCaptain(reward.attacker)) attacker->ServerNotifyPvpReward(result);
}

}
