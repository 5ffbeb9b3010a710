/*
 * Keeps the balances, experience and level, and raises Changed after each update. RestoreState
 * shares the path of RestoreAccountState and passes the current pearls back in, while a refused
 * payment changes nothing and raises no event.
 */
#include "combat/PlayerProgression.h"

#include "combat/rules/Saturate.h"
#include "quests/rules/StoryCampaignRules.h"

namespace Galeborne::Combat {

float PlayerProgression::LevelProgress() const {
    // The bar is full at the top level, without asking for a next one.
    if (IsMaximumLevel()) return 1;
    return Math::Clamp01(static_cast<float>(experience) / static_cast<float>(ExperienceForNextLevel()));
}

void PlayerProgression::RestoreAccountState(int64_t savedGold, int64_t savedPearls, int savedExperience,
                                            int savedLevel) {
    // Saturate comes first, to fit 64 bits into an int: 5,000,000,000 becomes 2,147,483,647, and
    // -5 then becomes 0.
    gold = std::max(Math::Saturate(savedGold), 0);
    pearls = std::max(Math::Saturate(savedPearls), 0);
    experience = std::max(savedExperience, 0);
    level = std::clamp(savedLevel, 1, MaximumLevel);
    Changed.Raise();
}

void PlayerProgression::RestoreState(int64_t savedGold, int savedExperience, int savedLevel) {
    RestoreAccountState(savedGold, pearls, savedExperience, savedLevel);
}

void PlayerProgression::AddReward(int goldAmount, int experienceAmount) {
    gold = AddSaturated(gold, goldAmount);
    experience = AddSaturated(experience, experienceAmount);
    Changed.Raise();
}

void PlayerProgression::AddPearls(int amount) {
    pearls = AddSaturated(pearls, amount);
    Changed.Raise();
}

bool PlayerProgression::Spend(int& balance, int amount) {
    // A negative price counts as 0, so spending can never add to a balance.
    amount = std::max(amount, 0);
    if (balance < amount) return false;
    balance -= amount;
    Changed.Raise();
    return true;
}

void PlayerProgression::CompleteStoryQuest(int index) {
    const int newLevel = Quests::StoryCampaignRules::LevelAfterCompletion(level, index);
    // Needs the old level, so it runs before level is replaced.
    if (newLevel > level) experience = ProgressionRules::ExperienceAfterLevelUp(level, experience);
    level = newLevel;
    Changed.Raise();
}

}
