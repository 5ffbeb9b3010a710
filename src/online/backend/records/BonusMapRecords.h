/*
 * Follows a bonus-map run: entry names a color, and the runId in the state then ties wave and
 * abandon requests to that run.
 */
#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

struct BonusMapState {
    std::string color{};
    std::string runId{};
    int32_t wave = 0;
    bool active = false;
    JSON_RECORD(color, runId, wave, active)
};

/* The three optional parts can be missing independently, so check each one before use. */
struct BonusMapResponse {
    std::optional<BonusMapState> state{};
    std::optional<InventoryState> inventory{};
    std::optional<EconomyBalance> economy{};
    int32_t rewardGold = 0;
    int32_t rewardPearls = 0;
    int32_t rewardXp = 0;
    JSON_RECORD(state, inventory, economy, rewardGold, rewardPearls, rewardXp)
};

struct BonusMapEnterBody {
    std::string playerId{};
    std::string color{};
    JSON_RECORD(playerId, color)
};

struct BonusMapWaveBody {
    std::string playerId{};
    std::string runId{};
    /* CompleteServerBonusWaveAsync takes these last two the other way round, wave before
       operationId. */
    std::string operationId{};
    int32_t wave = 0;
    JSON_RECORD(playerId, runId, operationId, wave)
};

struct BonusMapAbandonBody {
    std::string playerId{};
    std::string runId{};
    JSON_RECORD(playerId, runId)
};

}
