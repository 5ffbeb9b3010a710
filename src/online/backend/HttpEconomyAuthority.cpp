/*
 * Finds the server key, attaches it to outgoing game-server requests and copies a confirmed
 * balance into a captain's progression. A command-line key wins over the environment variable even
 * when its value is blank, and the length check measures the same key that the request header
 * gets.
 */
#include "online/backend/HttpEconomyAuthority.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Process.h"
#include "engine/http/Http.h"
#include "engine/text/Text.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::Online {

std::string HttpEconomyAuthority::ServerKey() {
    if (const auto option = Process::Option("-server-key=")) return KeyOfOption(*option);
    std::string key = Process::Environment(ServerKeyVariable).value_or("");
    if (Text::IsBlank(key)) key.clear();
    return key;
}

// Trimming comes first so that the quotes stand at the ends. A value of quotes alone ends up
// empty: both searches return npos, and npos + 1 wraps to 0.
std::string HttpEconomyAuthority::KeyOfOption(std::string_view value) {
    std::string key = Text::Trim(value);
    key.erase(0, key.find_first_not_of('"'));
    key.erase(key.find_last_not_of('"') + 1);
    return key;
}

bool HttpEconomyAuthority::HasServerAuthorityKey() {
    return ServerKey().size() >= MinimumServerKeyBytes;
}

void HttpEconomyAuthority::AuthorizeServerRequest(Http::Request& request) {
    request.headers.emplace_back(ServerKeyHeader, ServerKey());
}

void HttpEconomyAuthority::ApplyBalance(Combat::PlayerProgression* progression,
                                        const std::optional<EconomyBalance>& balance) {
    if (progression && balance)
        progression->RestoreAccountState(balance->gold, balance->pearls, balance->experience, balance->level);
}

}
