#pragma once

#include <cstdint>
#include <string>

namespace Galeborne::Online {

struct AuthRequest {
    static constexpr uint8_t Id = 1;

    /// A bearer token, a game ticket or a load-test token.
    std::string AccessToken;
};

struct AuthResponse {
    static constexpr uint8_t Id = 2;

    bool Success = false;
    /// After a refusal: the client may keep its session and connect again.
    bool Retryable = false;
    std::string Message;
};

}
