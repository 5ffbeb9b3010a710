#pragma once

#include <cstdint>
#include <string>

namespace Galeborne::Online {

enum class AuthFailureKind : int32_t {
    None = 0,
    InvalidCredentials = 1,
    InvalidRequest = 2,
    ApiUnavailable = 3,
    Timeout = 4,
    ServerUnavailable = 5,
    InvalidResponse = 6,
    Unknown = 7,
};

/// How a login, a registration or a password reset ended.
struct AuthResult {
    bool Success = false;
    std::string Message{};
    std::string PlayerId{};
    std::string Nickname{};
    std::string AccessToken{};
    std::string RefreshToken{};
    std::string AccountCreatedAtUtc{}; ///< ISO 8601, as the backend wrote it.
    int64_t PublicAccountId = 0;
    AuthFailureKind FailureKind = AuthFailureKind::None;
    bool CanRetry = false;
};

}
