/*
 * Plain result records without behaviour. Apart from TimedQuestClaimResult, they start out as
 * failures, with flags false, numbers zero and optional parts empty, so an operation fills in only
 * what it learned. An optional part must be tested before it is read, and a zero alone does not
 * tell a failure from a true zero.
 */
#pragma once

#include "online/backend/records/BattleRecords.h"
#include "online/backend/records/CrewRecords.h"
#include "online/backend/records/FleetRecords.h"
#include "online/backend/records/QuestRecords.h"

// What the operations of HttpEconomyAuthority hand to their callers. None of these travels on the wire.

namespace Galeborne::Online {

struct PurchaseResult {
    bool Success = false;
    std::string Message{};
    std::optional<EconomyBalance> Balance{};
    std::optional<InventoryState> Inventory{};
};

struct UpgradeResult {
    bool Success = false;
    std::string Message{};
    std::optional<EconomyBalance> Balance{};
    std::optional<UpgradeState> Upgrades{};
    std::optional<InventoryState> Inventory{};
};

struct CrewPurchaseResult {
    bool Success = false;
    std::string Message{};
    std::optional<CrewState> Crew{};
    std::optional<EconomyBalance> Balance{};
};

// Has no success flag and no optional parts, so a failed claim cannot be told from the record
// itself.
struct TimedQuestClaimResult {
    EconomyBalance Balance;
    InventoryState Inventory;
    std::string FragmentRewardText;
};

struct FleetResult {
    bool Success = false;
    std::string Message{};
    std::optional<EconomyBalance> Balance{};
    std::optional<Social::FleetStateData> Fleet{};
};

struct PvpSinkResult {
    bool Resolved = false; ///< The backend has the kill: its queued record may be dropped.
    bool Rewarded = false;
    int32_t BasePoints = 0;
    int32_t BattlePoints = 0;
    int32_t RepeatIndex = 0;
    int32_t PermanentPoints = 0;
    int32_t SeasonPoints = 0;
    int32_t RewardedKills = 0;
    int32_t GoldReward = 0;
    int32_t ExperienceReward = 0;
    std::string SeasonId{};
    std::optional<EconomyBalance> Balance{};
};

// Success here and Resolved in the result are separate flags; it is Resolved that decides whether
// a queued record may be dropped.
struct PvpSinkAttempt {
    bool Success = false;
    int64_t Status = 0;
    bool ConnectionFailure = false;
    PvpSinkResult Result{};
};

// The two flags are read together: Resolved without Success is a lost boarding, while neither
// means that no answer came and the losses say nothing.
struct BoardingResult {
    bool Success = false;  ///< The crew won.
    bool Resolved = false; ///< The backend answered at all.
    int32_t Power = 0;
    int32_t Protection = 0;
    int32_t PiratesLost = 0;
    int32_t RewardGold = 0;
    std::optional<CrewState> Crew{};
    std::optional<EconomyBalance> Balance{};
};

// Carries the values that PaidBroadside needs for rolling a salvo. The inventory is optional here
// but not there, so it has to be checked before it is handed on.
struct ConsumeResult {
    bool Success = false;
    int32_t Ammunition = 0;
    int32_t FiredCannons = 0;
    int32_t CannonTier = 0;
    bool Powder = false;
    bool Cebe = false;
    bool RepairKit = false;
    std::optional<InventoryState> Inventory{};
};

// The story and the two daily quests have flags of their own, and daily rewards are kept apart
// from RewardGold and RewardXp, so one result can report several completions.
struct QuestResult {
    bool Success = false;
    bool Completed = false;
    bool DailyPirateCompleted = false;
    bool DailyEliteCompleted = false;
    std::optional<QuestState> Quest{};
    std::optional<EconomyBalance> Balance{};
    int32_t RewardGold = 0;
    int32_t RewardXp = 0;
    int32_t DailyGold = 0;
    int32_t DailyXp = 0;
    int32_t DailyPearls = 0;
    int32_t MapRed = 0;
    int32_t MapBlue = 0;
    int32_t MapGreen = 0;
    int32_t MapRedItems = 0;
    int32_t MapBlueItems = 0;
    int32_t MapGreenItems = 0;
    std::string FragmentRewardText{};
};

}
