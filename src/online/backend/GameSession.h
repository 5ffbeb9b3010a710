#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "online/backend/AuthResult.h"

#include <string>

namespace Galeborne::Online {

/// The one signed-in session of this process.
class GameSession {
public:
    static inline Event<> Authenticated;
    /// Raised by every End, also when nobody was signed in.
    static inline Event<> SignedOut;

    static void Begin(const AuthResult& result);
    static void End(std::string reason = {});

    [[nodiscard]] static bool IsAuthenticated() { return session.Success; }
    /// Whether this captain is (still) the one signed in: the question to ask after a wait.
    [[nodiscard]] static bool IsSignedInAs(std::string_view playerId) {
        return IsAuthenticated() && PlayerId() == playerId;
    }
    [[nodiscard]] static const std::string& PlayerId() { return session.PlayerId; }
    [[nodiscard]] static const std::string& Nickname() { return session.Nickname; }
    [[nodiscard]] static const std::string& AccessToken() { return session.AccessToken; }
    [[nodiscard]] static const std::string& RefreshToken() { return session.RefreshToken; }
    [[nodiscard]] static int64_t PublicAccountId() { return session.PublicAccountId; }
    /// The default DateTime when unknown.
    [[nodiscard]] static DateTime AccountCreatedAtUtc() { return accountCreatedAtUtc; }
    [[nodiscard]] static const std::string& SignOutReason() { return signOutReason; }
    [[nodiscard]] static bool HasNewCaptainMedal();

private:
    static inline AuthResult session;
    static inline DateTime accountCreatedAtUtc;
    static inline std::string signOutReason;
};

}
