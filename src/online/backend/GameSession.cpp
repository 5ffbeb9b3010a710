/*
 * Replaces or clears the process-wide session, and raises the matching event only after all fields
 * are set, so handlers already read the new state.
 */
#include "online/backend/GameSession.h"

#include "online/backend/ServerClock.h"
#include "quests/rules/NewCaptainMedalPolicy.h"

namespace Galeborne::Online {

void GameSession::Begin(const AuthResult& result) {
    session = result;
    accountCreatedAtUtc = DateTime::Parse(result.AccountCreatedAtUtc).value_or(DateTime{});
    signOutReason.clear();
    // A failed result still overwrites the previous session, but raises nothing.
    if (session.Success) Authenticated.Raise();
}

void GameSession::End(std::string reason) {
    session = {};
    accountCreatedAtUtc = {};
    signOutReason = std::move(reason);
    SignedOut.Raise();
}

bool GameSession::HasNewCaptainMedal() {
    return IsAuthenticated() && Quests::NewCaptainMedalPolicy::IsEligible(ServerClock::UtcNow(), accountCreatedAtUtc);
}

}
