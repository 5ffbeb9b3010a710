#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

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
