/*
 * Turns a load-test token into a player without asking the backend. The process must carry the
 * flag that allows it, the token must begin with the agreed prefix, the peer must be on this
 * machine, and the rest of the token must be a valid id. Failing any of these gives no player.
 */
#include "online/session/LoadTestLogin.h"

#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/http/Http.h"
#include "engine/text/Text.h"

#include <algorithm>

namespace Galeborne::Online::LoadTestLogin {

namespace {

constexpr int LongestId = 32;

bool IsLoopback(std::string_view address) {
    constexpr std::string_view MappedIpv4 = "::ffff:";
    Http::Url peer;
    // Lower case lets the mapped prefix below match however its letters were written.
    peer.host = Text::ToLower(Text::Trim(address));
    // An IPv4 peer can be reported in its IPv6-mapped form. Without the prefix, IsLoopback sees
    // the plain IPv4 address.
    if (peer.host.starts_with(MappedIpv4)) peer.host.erase(0, MappedIpv4.size());
    return peer.IsLoopback();
}

}

bool IsValidId(std::string_view id) {
    if (id.empty() || Text::Length(id) > LongestId) return false;
    return std::ranges::all_of(Text::Decode(id),
                               [](char32_t c) { return Text::IsLetterOrDigit(c) || c == U'_' || c == U'-'; });
}

std::vector<std::string> Ids() {
    constexpr std::string_view Option = "-local-load-test=";
    std::vector<std::string> ids;
    for (const std::string& argument : Engine::Arguments())
        if (Text::StartsWithIgnoreCase(argument, Option)) ids.push_back(Text::Trim(argument.substr(Option.size())));
    return ids;
}

std::optional<AuthenticatedPlayerInfo> TryAcceptLocalLoadTest(std::string_view token, std::string_view remoteAddress) {
    if (!Process::HasFlag("-allow-local-load-test") || !token.starts_with(TokenPrefix)) return std::nullopt;
    const std::string id(token.substr(TokenPrefix.size()));
    if (!IsLoopback(remoteAddress) || !IsValidId(id)) return std::nullopt;
    return AuthenticatedPlayerInfo{std::string(PlayerIdPrefix) + id, "YükTesti" + id, ""};
}

}
