#include "engine/core/LogThrottle.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/backend/HttpEconomyAuthority.h"

namespace Galeborne::Online {

namespace {

constexpr double SecurityLogInterval = 2;

}

bool NetworkPlayerAvatar::AllowCommand(double& nextAllowed, const CommandRule& rule) {
    if (authority->securityDisconnecting || !IsConnected() || !state.serverInitialized) return false;
    if (Net::Time() < nextAllowed) {
        RegisterSecurityViolation(rule.category, rule.violationWeight);
        return false;
    }
    nextAllowed = Net::Time() + rule.interval;
    return true;
}

void NetworkPlayerAvatar::RegisterSecurityViolation(std::string_view category, float weight) {
    if (authority->securityDisconnecting || !IsConnected() || weight <= 0) return;

    const double now = Net::Time();
    const bool tripped = authority->securityPolicy.Observe(now, weight);
    if (!tripped && now < authority->nextSecurityLog) return;
    authority->nextSecurityLog = now + SecurityLogInterval;

    const int connection = OwnerConnection()->Id();
    const std::string score = Text::Number(authority->securityPolicy.Score(), "F1", Text::Culture::Invariant);
    // Each connection writes one every two seconds at most, and the backend hears of every one; many connections are
    // heard of in the log only now and then.
    LogThrottle::Peers().Warning(fmt::format("[SECURITY] category={}", category),
                                 "[SECURITY] player={} connection={} category={} score={}", PlayerId(), connection,
                                 category, score);
    HttpEconomyAuthority::LogServerEventAsync(PlayerId(), "security", std::string(category), state.mapId,
                                              fmt::format("Bağlantı={} • Puan={}", connection, score),
                                              tripped ? "critical" : "warning", tripped ? "blocked" : "detected");
    if (!tripped) return;

    authority->securityDisconnecting = true;
    Log::Warning("[SECURITY] disconnect player={} connection={} reason=command_spam score={}", PlayerId(), connection,
                 score);
    OwnerConnection()->Disconnect();
}

}
