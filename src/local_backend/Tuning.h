#pragma once

#include "quests/rules/LoginRewardRules.h"

#include <array>
#include <cstdint>
#include <string_view>

/// Every figure that is this backend's own choice. The game's prices and formulas come from its rules folders.
namespace Galeborne::LocalBackend::Tuning {

inline constexpr double TokenDays = 7;
inline constexpr int SessionsPerCaptain = 20;
/// After this many wrong passwords an account takes one more guess a pause.
inline constexpr int LoginAttempts = 5;
inline constexpr double LoginPauseSeconds = 60;

/// The game server polls for each captain every 2 s; whoever it has not asked about for this long is offline.
inline constexpr double PresenceSeconds = 10;

/// How long the id of a call that nobody sends twice is remembered: the client and the game server make a new id for
/// each such call, so only the request itself can come again, within its time-out of 10 s.
inline constexpr double RoutineOperationDays = 1;
/// How many ids of one kind a captain has kept, the oldest going first. Far more than a captain makes in a request's
/// time-out, and than the game server makes while it retries one: it retries a PvP kill or a pearl's grant in order,
/// oldest first, until the backend answers.
inline constexpr int64_t RoutineOperationsPerKind = 1000;
inline constexpr int64_t RetriedOperationsPerKind = 2000;
inline constexpr double AuditDays = 30;
/// The event store keeps no more than this, and no event is larger, so that it stays within 2 GiB, indexes included.
/// The game's own events take 0.3 to 0.9 KiB.
inline constexpr int64_t AuditEvents = 1'000'000;
inline constexpr size_t MaximumAuditEventBytes = 1536;

inline constexpr size_t MaximumBodyBytes = size_t{16} * 1024;
inline constexpr int64_t MaximumGrant = 1'000'000'000;

inline constexpr int RankingPageSize = 20;
/// A ranking is reused for a second for every so many accounts.
inline constexpr int AccountsPerRankingSecond = 100;
inline constexpr int LogbookPageSize = 30;
inline constexpr int FleetSearchResults = 50;
inline constexpr int ApplicationsPerCaptain = 10;
inline constexpr int ApplicationsPerFleet = 100;

/// Gold for a cannon type's first upgrade; the second costs twice that, and so on.
inline constexpr int CannonUpgradeGold = 1000;

struct LoginReward {
    std::string_view title;
    std::string_view icon;
    int gold = 0;
    int pearls = 0;
    int iron = 0;
    int powder = 0;
    int cebe = 0;
};

inline constexpr std::array<LoginReward, Quests::LoginRewardRules::CycleDays> LoginRewards = {{
    {.title = "Altın Kesesi", .icon = "icon_gold", .gold = 500},
    {.title = "Demir Gülle", .icon = "icon_ammo_iron", .iron = 1000},
    {.title = "Barut Fıçısı", .icon = "icon_powder", .powder = 10},
    {.title = "İnci Kesesi", .icon = "icon_pearl", .pearls = 5},
    {.title = "Cebe", .icon = "icon_cebe", .cebe = 10},
    {.title = "Altın Sandığı", .icon = "icon_gold", .gold = 1500},
    {.title = "Kaptanın Hazinesi",
     .icon = "icon_chest",
     .gold = 2500,
     .pearls = 10,
     .iron = 2000,
     .powder = 10,
     .cebe = 10},
}};

/// Map fragments of one random colour come with every finished quest.
inline constexpr int FewestStoryFragments = 1;
inline constexpr int MostStoryFragments = 3;
inline constexpr int DailyFragments = 1;
inline constexpr int RedFragmentPercent = 20;
inline constexpr int BlueFragmentPercent = 30; ///< The rest are green.

/// What the first wave of a bonus map pays. Gold and experience grow with the wave's number.
struct WaveReward {
    int gold = 0;
    int experience = 0;
    int pearls = 0;
    int iron = 0;
    int chain = 0;
    int admiral = 0;
    int dragonFire = 0;
    int healing = 0;
    int repairKits = 0;
};

inline constexpr WaveReward GreenWave{.gold = 250, .experience = 50, .iron = 200, .repairKits = 1};
inline constexpr WaveReward BlueWave{.gold = 600, .experience = 120, .pearls = 2, .chain = 50, .healing = 50};
inline constexpr WaveReward RedWave{.gold = 2000, .experience = 400, .admiral = 150, .dragonFire = 150};

}
