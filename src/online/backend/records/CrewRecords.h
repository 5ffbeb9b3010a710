/*
 * Covers buying crew and boarding an enemy ship. Both answers can bring the crew and the wallet
 * along, so a caller can take over the new state without a second read when they are present.
 */
#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

struct CrewState {
    int32_t pirates = 0;
    int32_t pirateRookie = 0;
    int32_t pirateRaider = 0;
    int32_t pirateSeaWolf = 0;
    int32_t pirateElite = 0;
    int32_t swords = 0;
    int32_t pistols = 0;
    int32_t armor = 0;
    int32_t officerLevel = 0;
    int32_t quartersLevel = 0;
    int64_t revision = 0;
    JSON_RECORD(pirates, pirateRookie, pirateRaider, pirateSeaWolf, pirateElite, swords, pistols, armor, officerLevel,
                quartersLevel, revision)
};

struct CrewPurchaseBody {
    std::string operationId{};
    std::string productCode{};
    int32_t amount = 0;
    JSON_RECORD(operationId, productCode, amount)
};

struct CrewPurchaseResponse {
    /* Empty means that the answer left the crew out; a default CrewState would read as a captain
       with no crew at all. */
    std::optional<CrewState> crew{};
    std::optional<EconomyBalance> economy{};
    JSON_RECORD(crew, economy)
};

struct BoardingBody {
    std::string playerId{};
    /* ResolveBoardingAsync has no parameter for this id, so its caller cannot repeat a boarding
       under the same one. */
    std::string operationId{};
    int32_t enemyProtection = 0;
    int32_t npcType = 0;
    int32_t npcLevel = 0;
    JSON_RECORD(playerId, operationId, enemyProtection, npcType, npcLevel)
};

struct BoardingResponse {
    bool success = false;
    int32_t power = 0;
    int32_t protection = 0;
    int32_t piratesLost = 0;
    int32_t rewardGold = 0;
    std::optional<CrewState> crew{};
    std::optional<EconomyBalance> economy{};
    JSON_RECORD(success, power, protection, piratesLost, rewardGold, crew, economy)
};

}
