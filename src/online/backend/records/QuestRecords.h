#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

/// `key` is the UTC day as "yyyyMMdd".
struct DailyQuestState {
    std::string key{};
    int32_t pirates = 0;
    int32_t elites = 0;
    bool pirateClaimed = false;
    bool eliteClaimed = false;
    JSON_RECORD(key, pirates, elites, pirateClaimed, eliteClaimed)
};

/// The backend's quest record, not to be confused with the enumeration Quests::QuestState. An empty `acceptedMap` says
/// "not accepted"; an absent one says nothing.
struct QuestState {
    int32_t questIndex = 0;
    double progress = 0;
    int64_t revision = 0;
    std::optional<DailyQuestState> daily{};
    std::optional<std::string> acceptedMap{};
    JSON_RECORD(questIndex, progress, revision, daily, acceptedMap)
};

struct QuestAcceptBody {
    std::string mapId{};
    JSON_RECORD(mapId)
};

struct TimedQuestBody {
    std::string questId{};
    std::string mapId{};
    JSON_RECORD(questId, mapId)
};

struct TimedQuestClaimResponse {
    std::optional<EconomyBalance> economy{};
    std::optional<InventoryState> inventory{};
    std::string fragmentRewardText{};
    JSON_RECORD(economy, inventory, fragmentRewardText)
};

/// `eventType` is "travel", "visit", "damage" or "kill".
struct QuestEventBody {
    /// The `npcType` of an event in which no ship is involved.
    static constexpr int32_t NoNpc = -1;

    std::string playerId{};
    std::string operationId{};
    std::string eventType{};
    std::string mapId{};
    double amount = 0;
    int32_t npcType = 0;
    bool finalBlow = false;
    JSON_RECORD(playerId, operationId, eventType, mapId, amount, npcType, finalBlow)
};

struct QuestEventResponse {
    std::optional<QuestState> quest{};
    std::optional<EconomyBalance> economy{};
    bool completed = false;
    bool dailyPirateCompleted = false;
    bool dailyEliteCompleted = false;
    int32_t rewardGold = 0;
    int32_t rewardXp = 0;
    int32_t dailyGold = 0;
    int32_t dailyXp = 0;
    int32_t dailyPearls = 0;
    int32_t mapRed = 0;
    int32_t mapBlue = 0;
    int32_t mapGreen = 0;
    int32_t mapRedItems = 0;
    int32_t mapBlueItems = 0;
    int32_t mapGreenItems = 0;
    std::string fragmentRewardText{};
    JSON_RECORD(quest, economy, completed, dailyPirateCompleted, dailyEliteCompleted, rewardGold, rewardXp, dailyGold,
                dailyXp, dailyPearls, mapRed, mapBlue, mapGreen, mapRedItems, mapBlueItems, mapGreenItems,
                fragmentRewardText)
};

}
