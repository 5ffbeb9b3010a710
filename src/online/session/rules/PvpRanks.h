#pragma once

#include "engine/core/DateTime.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// The nine battle ranks, earned with the battle points of a whole career, and the monthly seasons.
namespace Galeborne::Online::PvpRanks {

inline constexpr std::array<int32_t, 9> Thresholds{0, 50, 150, 400, 900, 1800, 3500, 6500, 11000};
inline constexpr std::array<std::string_view, 9> Titles{
    "Tayfa", "Miço", "Denizci", "Topçu", "Korsan", "Kaptan", "Korsan Lordu", "Amiral", "Denizlerin Hâkimi"};

struct Reward {
    int32_t gold = 0;
    int32_t pearls = 0;
};

/// 1 to 9.
[[nodiscard]] int32_t RankFor(int32_t permanentPoints);
[[nodiscard]] std::string_view TitleOf(int32_t rank);
/// What the ranks above `oldRank`, up to and including `newRank`, pay together.
[[nodiscard]] Reward PromotionReward(int32_t oldRank, int32_t newRank);
/// "yyyy-MM".
[[nodiscard]] std::string SeasonIdAt(DateTime utc);

}
