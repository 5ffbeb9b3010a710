/*
 * Holds the requests that create, run, fund, edit or join a fleet, and the answers to them. A
 * mutation answer has room for both wallet and fleet, because a donation touches the captain's
 * money as well as the fleet.
 */
#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"
#include "social/rules/FleetStateData.h"

namespace Galeborne::Online {

struct FleetCreateBody {
    std::string operationId{};
    std::string name{};
    std::string tag{};
    std::string description{};
    int32_t emblemIndex = 0;
    JSON_RECORD(operationId, name, tag, description, emblemIndex)
};

/// `action` is "rank", "kick", "accept", "reject", "leave", "disband" or "applications".
struct FleetActionBody {
    std::string operationId{};
    std::string action{};
    std::string targetPlayerId{};
    // MutateFleetAsync takes rank and applicationsOpen whatever the action, so 0 and false may be
    // mere filler; read them together with action.
    int32_t rank = 0;
    bool applicationsOpen = false;
    JSON_RECORD(operationId, action, targetPlayerId, rank, applicationsOpen)
};

/// `currency` is "gold" or "pearls".
struct FleetDonationBody {
    std::string operationId{};
    std::string currency{};
    int32_t amount = 0;
    JSON_RECORD(operationId, currency, amount)
};

struct FleetEditBody {
    std::string operationId{};
    std::string description{};
    std::string announcement{};
    JSON_RECORD(operationId, description, announcement)
};

// Carries no operationId, unlike the create, action, donation and edit bodies.
struct FleetApplyBody {
    std::string fleetId{};
    std::string message{};
    JSON_RECORD(fleetId, message)
};

struct FleetMutationResponse {
    std::optional<EconomyBalance> economy{};
    // Empty when the answer brings no fleet, which differs from a fleet with default fields.
    std::optional<Social::FleetStateData> fleet{};
    JSON_RECORD(economy, fleet)
};

struct FleetSearchData {
    std::string fleetId{};
    std::string name{};
    std::string tag{};
    std::string description{};
    int32_t emblemIndex = 0;
    int32_t memberCount = 0;
    JSON_RECORD(fleetId, name, tag, description, emblemIndex, memberCount)
};

// An empty list is still an answer, with no fleets in it; SearchFleetsAsync wraps the list in an
// optional that must be checked first.
struct FleetSearchResponse {
    std::vector<FleetSearchData> fleets{};
    JSON_RECORD(fleets)
};

struct FleetOwnApplicationData {
    std::string fleetId{};
    std::string name{};
    std::string tag{};
    std::string createdUtc{};
    int32_t emblemIndex = 0;
    JSON_RECORD(fleetId, name, tag, createdUtc, emblemIndex)
};

struct FleetOwnApplicationsResponse {
    std::vector<FleetOwnApplicationData> applications{};
    JSON_RECORD(applications)
};

}
