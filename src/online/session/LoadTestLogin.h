#pragma once

#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/session/AuthenticatedPlayerInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// How a load-test bot gets into a server on the same machine without an account.
namespace Galeborne::Online::LoadTestLogin {

inline constexpr std::string_view TokenPrefix = "algyo-wzow:";
inline constexpr std::string_view PlayerIdPrefix = LoadTestCaptain::PlayerIdPrefix;

/// Letters, digits, "_" and "-", at most 32 of them.
[[nodiscard]] bool IsValidId(std::string_view id);
/// The trimmed values of this process's "-local-load-test=" arguments, in order.
[[nodiscard]] std::vector<std::string> Ids();
/// The bot that the token names, if this server was started for a load test and the peer is on this machine.
[[nodiscard]] std::optional<AuthenticatedPlayerInfo> TryAcceptLocalLoadTest(std::string_view token,
                                                                            std::string_view remoteAddress);

}
