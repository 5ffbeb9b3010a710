#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

/// The secret by which the backend knows the game server.
inline constexpr const char* ServerKeyHeader = "X-Galeborne-Server-Key";
inline constexpr const char* ServerKeyVariable = "GALEBORNE_SERVER_KEY";
inline constexpr size_t MinimumServerKeyBytes = 32;

/// The body of every refusal: the backend's reason, in Turkish.
struct ErrorBody {
    std::string message{};
    JSON_RECORD(message)
};

struct SuccessResponse {
    bool success = false;
    JSON_RECORD(success)
};

struct HealthResponse {
    std::string utc{};
    JSON_RECORD(utc)
};

}
