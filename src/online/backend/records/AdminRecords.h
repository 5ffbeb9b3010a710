/*
 * Holds what the game server reads about mutes and admin orders, and the audit entry that it
 * sends.
 */
#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Online {

// The default reads as not muted, whereas an empty result from GetServerModerationAsync says
// nothing either way.
struct ModerationState {
    bool muted = false;
    std::string mutedUntil{};
    std::string reason{};
    JSON_RECORD(muted, mutedUntil, reason)
};

/// `commandType` is "teleport" or "refresh_inventory".
struct AdminCommand {
    int64_t id = 0;
    std::string commandType{};
    std::string mapId{};
    float x = 0;
    float y = 0;
    float z = 0;
    float rotationY = 0;
    JSON_RECORD(id, commandType, mapId, x, y, z, rotationY)
};

struct AdminCommandList {
    std::vector<AdminCommand> commands{};
    JSON_RECORD(commands)
};

/// One line of the audit trail.
struct ServerEventBody {
    // These strings stand in another order than LogServerEventAsync takes them, so filling them by
    // position would compile with values swapped.
    std::string eventId{};
    std::string playerId{};
    std::string targetPlayerId{};
    std::string category{};
    std::string eventType{};
    std::string severity{};
    std::string outcome{};
    std::string mapId{};
    std::string details{};
    JSON_RECORD(eventId, playerId, targetPlayerId, category, eventType, severity, outcome, mapId, details)
};

}
