#pragma once

#include <string>

namespace Galeborne::Online {

/// Who a connection proved to be in the handshake.
struct AuthenticatedPlayerInfo {
    std::string PlayerId;
    std::string Nickname;
    /// As the backend sent it; empty for a load-test bot.
    std::string AccountCreatedAtUtc;
};

}
