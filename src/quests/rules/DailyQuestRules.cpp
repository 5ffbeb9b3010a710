/*
 * Looks up the figures of the daily hunts in tables with one entry per captain level. Targets and
 * map levels are table values as they stand, while gold and XP multiply the shared QuestRewardBase
 * of that level by a factor from here, so a change to that base moves these rewards too. DayKey
 * stands apart and formats the time it is given.
 */
#include "quests/rules/DailyQuestRules.h"

#include "quests/rules/QuestRewardBase.h"

namespace Galeborne::Quests {

namespace {

using ByLevel = std::array<int, 9>;

constexpr ByLevel PirateTargets = {5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr ByLevel EliteTargets = {1, 1, 1, 1, 2, 2, 2, 3, 3};
constexpr ByLevel MinimumMapLevels = {1, 1, 2, 3, 4, 6, 7, 8, 9};
constexpr ByLevel PirateGoldFactors = {6, 6, 6, 6, 6, 8, 9, 10, 12};
constexpr ByLevel PirateXpFactors = {4, 4, 4, 4, 4, 6, 7, 8, 9};
constexpr ByLevel EliteGoldFactors = {8, 8, 8, 8, 8, 12, 14, 16, 18};
constexpr ByLevel EliteXpFactors = {6, 6, 6, 6, 6, 9, 10, 12, 14};

int At(const ByLevel& table, int level) {
    // Level 0 reads the entry of level 1, and level 12 that of level 9.
    return table[std::clamp(level, 1, static_cast<int>(table.size())) - 1];
}

}

int DailyQuestRules::PirateTarget(int level) {
    return At(PirateTargets, level);
}

int DailyQuestRules::EliteTarget(int level) {
    return At(EliteTargets, level);
}

int DailyQuestRules::MinimumMapLevel(int level) {
    return At(MinimumMapLevels, level);
}

int DailyQuestRules::PirateGold(int level) {
    // At level 6 this is 575 * 8 = 4600 gold.
    return QuestRewardBase::ForLevel(level).gold * At(PirateGoldFactors, level);
}

int DailyQuestRules::PirateXp(int level) {
    return QuestRewardBase::ForLevel(level).xp * At(PirateXpFactors, level);
}

int DailyQuestRules::EliteGold(int level) {
    return QuestRewardBase::ForLevel(level).gold * At(EliteGoldFactors, level);
}

int DailyQuestRules::EliteXp(int level) {
    return QuestRewardBase::ForLevel(level).xp * At(EliteXpFactors, level);
}

std::string DailyQuestRules::DayKey(DateTime utc) {
    return utc.Format("yyyyMMdd");
}

}
