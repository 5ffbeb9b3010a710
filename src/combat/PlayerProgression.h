#pragma once

#include "combat/rules/ProgressionRules.h"
#include "combat/rules/StartingKit.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Galeborne::Combat {

/// The captain's wallet and rank. Online the backend owns them, and each of its balances replaces them.
class PlayerProgression : public Component {
public:
    static constexpr int MaximumLevel = ProgressionRules::MaximumLevel;

    Event<> Changed;

    [[nodiscard]] static int64_t CalculateTotalExperience(int currentLevel, int currentExperience) {
        return ProgressionRules::TotalExperience(currentLevel, currentExperience);
    }

    [[nodiscard]] int Gold() const { return gold; }
    [[nodiscard]] int Pearls() const { return pearls; }
    /// Gained within the current level.
    [[nodiscard]] int Experience() const { return experience; }
    [[nodiscard]] int Level() const { return level; }
    [[nodiscard]] int64_t TotalExperience() const { return CalculateTotalExperience(level, experience); }
    [[nodiscard]] bool IsMaximumLevel() const { return level >= MaximumLevel; }
    [[nodiscard]] int ExperienceForNextLevel() const { return ProgressionRules::ExperienceForNextLevel(level); }
    [[nodiscard]] float LevelProgress() const;

    /// Clamps every value into its range, the 64-bit amounts of the backend included.
    void RestoreAccountState(int64_t savedGold, int64_t savedPearls, int savedExperience, int savedLevel);
    void RestoreState(int64_t savedGold, int savedExperience, int savedLevel);

    void AddReward(int goldAmount, int experienceAmount);
    void AddPearls(int amount);
    bool SpendGold(int amount) { return Spend(gold, amount); }
    bool SpendPearls(int amount) { return Spend(pearls, amount); }
    void CompleteStoryQuest(int index);

private:
    bool Spend(int& balance, int amount);

    int gold = StartingKit::Gold;
    int pearls = StartingKit::Pearls;
    int experience = 0;
    int level = 1;
};

}
