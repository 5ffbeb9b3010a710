/*
 * Holds the career and season battle points and works out the rank from the career total on
 * demand, so no stored rank can fall out of step. Account totals replace the state through
 * RestoreAccountState, while ApplyServerAward adds to it and may pay a promotion. Each frame
 * restores the state onto itself, which empties the season points as soon as the season id
 * changes.
 */
#include "online/session/PvPRankingSystem.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "online/session/rules/PvpRanks.h"
#include "social/ChatController.h"

namespace Galeborne::Online {

std::string PvPRankingSystem::CurrentSeasonId() {
    return PvpRanks::SeasonIdAt(Clock::UtcNow());
}

int32_t PvPRankingSystem::Rank() const {
    return PvpRanks::RankFor(permanentPoints);
}

std::string PvPRankingSystem::RankTitle() const {
    return std::string(PvpRanks::TitleOf(Rank()));
}

void PvPRankingSystem::RestoreAccountState(int32_t permanent, int32_t season, std::string_view ofSeason) {
    std::string currentSeason = CurrentSeasonId();
    permanentPoints = std::max(0, permanent);
    // OnFrame passes seasonId itself as ofSeason, so this comparison must come before seasonId is
    // overwritten below.
    seasonPoints = ofSeason == currentSeason ? std::max(0, season) : 0;
    seasonId = std::move(currentSeason);
}

void PvPRankingSystem::ApplyAuthoritativeAward(int32_t permanent, int32_t season, std::string_view ofSeason,
                                               int32_t /*battlePoints*/) {
    // The totals replace the stored ones, so the points of the single award are not added on top.
    RestoreAccountState(permanent, season, ofSeason);
}

void PvPRankingSystem::ApplyServerAward(int32_t battlePoints) {
    if (battlePoints <= 0) return;
    const int32_t oldRank = Rank();
    // The sum is made in 64 bits and then clamped, as a 32-bit sum could overflow before the
    // clamp.
    permanentPoints = Math::Saturate(int64_t{permanentPoints} + battlePoints);
    seasonPoints = Math::Saturate(int64_t{seasonPoints} + battlePoints);
    Social::ChatController::PostSystem(fmt::format("+{} savaş puanı • {}", battlePoints, RankTitle()));
    if (Rank() > oldRank) PayPromotion(oldRank);
}

void PvPRankingSystem::PayPromotion(int32_t oldRank) {
    auto* progression = Owner().Get<Combat::PlayerProgression>();
    if (!progression) return;
    const PvpRanks::Reward reward = PvpRanks::PromotionReward(oldRank, Rank());
    progression->AddReward(reward.gold, 0);
    progression->AddPearls(reward.pearls);
    Social::ChatController::PostSystem(
        fmt::format("Yeni savaş rütbesi: {}! Rütbe ödülü hesabına eklendi.", RankTitle()));
}

void PvPRankingSystem::OnFrame() {
    RestoreAccountState(permanentPoints, seasonPoints, seasonId);
}

}
