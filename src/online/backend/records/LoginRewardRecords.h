/*
 * Describes the reward calendar and the result of a claim. A claim sends an operation id and no
 * day, so the client cannot pick a day with it.
 */
#pragma once

#include "engine/io/Json.h"
#include "online/backend/records/EconomyRecords.h"

namespace Galeborne::Online {

struct LoginRewardView {
    int32_t day = 0;
    int32_t gold = 0;
    int32_t pearls = 0;
    int32_t iron = 0;
    int32_t powder = 0;
    int32_t cebe = 0;
    std::string title{};
    std::string icon{};
    JSON_RECORD(day, gold, pearls, iron, powder, cebe, title, icon)
};

/// `day` is today's place in the cycle, 1 to 7. The times are ISO 8601.
struct LoginRewardCalendar {
    // The default 0 lies outside the cycle, so it marks a calendar that was not filled.
    int32_t day = 0;
    bool claimable = false;
    int64_t claimedCount = 0;
    std::string serverUtc{};
    std::string nextClaimUtc{};
    std::string dayKey{};
    // Each view has its own day; match by that, not by list position.
    std::vector<LoginRewardView> rewards{};
    JSON_RECORD(day, claimable, claimedCount, serverUtc, nextClaimUtc, dayKey, rewards)
};

struct LoginRewardReceipt {
    std::optional<LoginRewardCalendar> state{};
    std::optional<EconomyBalance> economy{};
    std::optional<InventoryState> inventory{};
    JSON_RECORD(state, economy, inventory)
};

struct ClaimBody {
    std::string operationId{};
    JSON_RECORD(operationId)
};

}
