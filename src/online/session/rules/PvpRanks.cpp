/*
 * Turns career points into a rank, its title and its promotion pay, and a UTC date into a season
 * id.
 */
#include "online/session/rules/PvpRanks.h"

#include <algorithm>

namespace Galeborne::Online::PvpRanks {

namespace {
constexpr int32_t GoldPerRank = 100;
constexpr int32_t PearlsEveryThirdRank = 5;
}

int32_t RankFor(int32_t permanentPoints) {
    // Counts the thresholds at or below the points: 150 passes 0, 50 and 150, so rank 3. Negative
    // points pass none and are lifted to 1.
    const auto reached = std::ranges::upper_bound(Thresholds, permanentPoints) - Thresholds.begin();
    return std::max(1, static_cast<int32_t>(reached));
}

std::string_view TitleOf(int32_t rank) {
    return Titles[static_cast<size_t>(std::clamp(rank, 1, static_cast<int32_t>(Titles.size())) - 1)];
}

// Going from rank 1 to 3 pays 200 + 300 gold and 5 pearls; an equal or lower new rank pays
// nothing.
Reward PromotionReward(int32_t oldRank, int32_t newRank) {
    Reward reward;
    for (int32_t rank = oldRank + 1; rank <= newRank; ++rank) {
        reward.gold += rank * GoldPerRank;
        if (rank % 3 == 0) reward.pearls += PearlsEveryThirdRank;
    }
    return reward;
}

std::string SeasonIdAt(DateTime utc) {
    return utc.Format("yyyy-MM");
}

}
