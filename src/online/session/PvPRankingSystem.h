#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Galeborne::Online {

/// The local captain's battle points, for the career and for the month, and the rank that follows from them.
class PvPRankingSystem : public Component {
public:
    [[nodiscard]] static std::string CurrentSeasonId();

    [[nodiscard]] int32_t PermanentPoints() const { return permanentPoints; }
    [[nodiscard]] int32_t SeasonPoints() const { return seasonPoints; }
    [[nodiscard]] const std::string& SeasonId() const { return seasonId; }
    [[nodiscard]] int32_t Rank() const;
    [[nodiscard]] std::string RankTitle() const;

    /// Points of an earlier season are dropped. Pays no rank reward.
    void RestoreAccountState(int32_t permanent, int32_t season, std::string_view ofSeason);
    void ApplyAuthoritativeAward(int32_t permanent, int32_t season, std::string_view ofSeason, int32_t battlePoints);
    /// Points earned without a game server; pays the reward of every rank reached.
    void ApplyServerAward(int32_t battlePoints);

    void OnFrame() override;

private:
    void PayPromotion(int32_t oldRank);

    int32_t permanentPoints = 0;
    int32_t seasonPoints = 0;
    std::string seasonId = CurrentSeasonId();
};

}
