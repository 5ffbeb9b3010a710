/*
 * Describes the kill reports that go to the backend and the counters that come back. A report
 * names the parties, the map and an operation id, but has no field for gold or points: a reward is
 * settled in the answer, not claimed by the sender.
 */
#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

struct NpcSinkBody {
    std::string playerId{};
    std::string operationId{};
    std::string mapId{};
    int32_t npcType = 0;
    int32_t npcLevel = 0;
    JSON_RECORD(playerId, operationId, mapId, npcType, npcLevel)
};

struct NpcStats {
    int32_t totalKills = 0;
    int32_t pirateKills = 0;
    int32_t traderKills = 0;
    int32_t guardKills = 0;
    int32_t eliteKills = 0;
    int32_t admiralKills = 0;
    int64_t revision = 0;
    JSON_RECORD(totalKills, pirateKills, traderKills, guardKills, eliteKills, admiralKills, revision)
};

struct PvpState {
    int32_t permanentPoints = 0;
    int32_t seasonPoints = 0;
    int32_t rewardedKills = 0;
    int32_t deaths = 0;
    std::string seasonId{};
    JSON_RECORD(permanentPoints, seasonPoints, rewardedKills, deaths, seasonId)
};

// ResolvePvpSinkAsync makes up to three attempts at one kill, so operationId must stay the same
// from one attempt to the next.
struct PvpSinkBody {
    std::string attackerPlayerId{};
    std::string victimPlayerId{};
    std::string operationId{};
    std::string mapId{};
    JSON_RECORD(attackerPlayerId, victimPlayerId, operationId, mapId)
};

/// The verdict on a kill, and the attacker's totals after it.
struct PvpSinkResponse {
    bool resolved = false;
    bool rewarded = false;
    int32_t basePoints = 0;
    int32_t battlePoints = 0;
    int32_t repeatIndex = 0;
    int32_t permanentPoints = 0;
    int32_t seasonPoints = 0;
    int32_t rewardedKills = 0;
    int32_t goldReward = 0;
    int32_t experienceReward = 0;
    std::string seasonId{};
    // Empty means that no balance came, not a balance of zeros; ApplyBalance then leaves the
    // progression alone.
    std::optional<EconomyBalance> economy{};
    JSON_RECORD(resolved, rewarded, basePoints, battlePoints, repeatIndex, permanentPoints, seasonPoints, rewardedKills,
                goldReward, experienceReward, seasonId, economy)
};

}
