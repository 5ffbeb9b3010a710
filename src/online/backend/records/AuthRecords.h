#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

struct LoginBody {
    std::string username{};
    std::string password{};
    JSON_RECORD(username, password)
};

struct RegisterBody {
    std::string username{};
    std::string email{};
    std::string password{};
    JSON_RECORD(username, email, password)
};

/// A captain's name or e-mail address.
struct IdentifierBody {
    std::string identifier{};
    JSON_RECORD(identifier)
};

/// A granted session. The times are ISO 8601.
struct SessionBody {
    std::string playerId{};
    std::string nickname{};
    std::string accessToken{};
    std::string refreshToken{};
    std::string accessExpiresAt{};
    std::string refreshExpiresAt{};
    std::string accountCreatedAt{};
    int64_t publicAccountId = 0;
    JSON_RECORD(playerId, nickname, accessToken, refreshToken, accessExpiresAt, refreshExpiresAt, accountCreatedAt,
                publicAccountId)
};

/// An answer that carries a message instead of a session.
struct ActionBody {
    std::string message{};
    std::string nickname{};
    JSON_RECORD(message, nickname)
};

struct GameTicketData {
    std::string ticket{};
    JSON_RECORD(ticket)
};

/// Whom a bearer token or a game ticket belongs to.
struct ValidateResponse {
    std::string playerId{};
    std::string nickname{};
    std::string accountCreatedAt{};
    JSON_RECORD(playerId, nickname, accountCreatedAt)
};

}
