#include "engine/text/Text.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/backend/HttpEconomyAuthority.h"

namespace Galeborne::Online {

namespace {

constexpr double SecurityLogInterval = 2;
/// The count lines name what was left out of the log, and the backend did not hear of it either.
constexpr std::string_view DisconnectKind = "[SECURITY] Disconnects for command spam";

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

    // A connection is heard of once every two seconds at most. A captain who comes back on new connections is heard of
    // a few times, his first violation and his first drop among them, and then only counted.
    const std::string kind = tripped ? std::string(DisconnectKind) : fmt::format("[SECURITY] category={}", category);
    if (AvatarServerState::securityReports->Allow(kind, PlayerId())) ReportSecurityViolation(category, tripped);
    if (!tripped) return;

    authority->securityDisconnecting = true;
    OwnerConnection()->Disconnect();
}

void NetworkPlayerAvatar::ReportSecurityViolation(std::string_view category, bool tripped) {
    const int connection = OwnerConnection()->Id();
    const std::string score = Text::Number(authority->securityPolicy.Score(), "F1", Text::Culture::Invariant);
    Log::WriteAdmitted(Log::Kind::Warning, fmt::format("[SECURITY] player={} connection={} category={} score={}",
                                                       PlayerId(), connection, category, score));
    HttpEconomyAuthority::LogServerEventAsync(PlayerId(), "security", std::string(category), state.mapId,
                                              fmt::format("Bağlantı={} • Puan={}", connection, score),
                                              tripped ? "critical" : "warning", tripped ? "blocked" : "detected");
    if (tripped)
        Log::WriteAdmitted(Log::Kind::Warning,
                           fmt::format("[SECURITY] disconnect player={} connection={} reason=command_spam score={}",
                                       PlayerId(), connection, score));
}

void NetworkPlayerAvatar::ReportSecurityCounts() {
    AvatarServerState::securityReports->Report();
}

}
