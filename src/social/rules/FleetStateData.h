#pragma once

#include "engine/io/Json.h"

namespace Galeborne::Social {

/// `rank` is the number of a FleetRank, `battleRank` the captain's PvP rank.
struct FleetMemberData {
    std::string playerId{};
    std::string nickname{};
    std::string joinedUtc{};
    int32_t level = 0;
    int32_t battleRank = 0;
    int32_t rank = 0;
    bool online = false;
    JSON_RECORD(playerId, nickname, joinedUtc, level, battleRank, rank, online)
};

struct FleetTransactionData {
    std::string actor{};
    std::string description{};
    std::string createdUtc{};
    int32_t gold = 0;
    int32_t pearls = 0;
    JSON_RECORD(actor, description, createdUtc, gold, pearls)
};

struct FleetApplicationData {
    std::string playerId{};
    std::string nickname{};
    std::string message{};
    std::string createdUtc{};
    int32_t level = 0;
    int32_t battleRank = 0;
    JSON_RECORD(playerId, nickname, message, createdUtc, level, battleRank)
};

/// A fleet as one captain sees it. A record that is not `active` stands for no fleet at all. Transactions are oldest
/// first.
struct FleetStateData {
    bool active = false;
    bool applicationsOpen = true;
    std::string fleetId{};
    std::string name{};
    std::string tag{};
    std::string description = "Denizlerde birlikte güçleneceğiz.";
    std::string announcement = "Filoya hoş geldin!";
    int32_t emblemIndex = 0;
    int32_t treasuryGold = 0;
    int32_t treasuryPearls = 0;
    std::vector<FleetMemberData> members{};
    std::vector<FleetTransactionData> transactions{};
    std::vector<FleetApplicationData> applications{};
    JSON_RECORD(active, applicationsOpen, fleetId, name, tag, description, announcement, emblemIndex, treasuryGold,
                treasuryPearls, members, transactions, applications)
};

}
