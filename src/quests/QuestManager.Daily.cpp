/*
 * Keeps the counters of the two daily quests and works out their targets and rewards. Counters and
 * claimed flags belong to the day in dailyKey, and ResetDailyIfNeeded clears them once the UTC day
 * differs. Targets and rewards are not stored but follow the captain's level at each call.
 */
#include "quests/QuestManager.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "quests/rules/DailyQuestRules.h"

namespace Galeborne::Quests {

void QuestManager::RestoreDailyState(std::string_view key, int pirates, int elites, bool pirateClaimed,
                                     bool eliteClaimed) {
    // Moves to today first, so that the check below drops a state saved on another day.
    ResetDailyIfNeeded();
    if (key != dailyKey) return;
    // The limit uses the present level: a saved 12 against a target of 10 becomes 10.
    dailyPirateProgress = Math::Clamp(pirates, 0, DailyPirateTarget());
    dailyEliteProgress = Math::Clamp(elites, 0, DailyEliteTarget());
    dailyPirateClaimed = pirateClaimed;
    dailyEliteClaimed = eliteClaimed;
}

void QuestManager::ResetDailyIfNeeded() {
    const std::string today = DailyQuestRules::DayKey(Clock::UtcNow());
    if (dailyKey == today) return;
    dailyKey = today;
    dailyPirateProgress = dailyEliteProgress = 0;
    dailyPirateClaimed = dailyEliteClaimed = false;
}

int QuestManager::DailyLevel() const {
    const auto* progression = Owner().Get<Combat::PlayerProgression>();
    // Without a progression component the rules for level 1 apply.
    return progression ? progression->Level() : 1;
}

int QuestManager::DailyMinimumMapLevel() const {
    return DailyQuestRules::MinimumMapLevel(DailyLevel());
}

int QuestManager::DailyPirateTarget() const {
    return DailyQuestRules::PirateTarget(DailyLevel());
}

int QuestManager::DailyEliteTarget() const {
    return DailyQuestRules::EliteTarget(DailyLevel());
}

int QuestManager::DailyPirateGold() const {
    return DailyQuestRules::PirateGold(DailyLevel());
}

int QuestManager::DailyPirateXp() const {
    return DailyQuestRules::PirateXp(DailyLevel());
}

int QuestManager::DailyEliteGold() const {
    return DailyQuestRules::EliteGold(DailyLevel());
}

int QuestManager::DailyEliteXp() const {
    return DailyQuestRules::EliteXp(DailyLevel());
}

}
