#pragma once

#include "engine/core/DateTime.h"

#include <string>

namespace Galeborne::Quests {

/// Targets and rewards of the two daily hunts, by the captain's level (clamped to 1..9).
class DailyQuestRules {
public:
    [[nodiscard]] static int PirateTarget(int level);
    [[nodiscard]] static int EliteTarget(int level);
    /// Ships sunk on a map below this level do not count.
    [[nodiscard]] static int MinimumMapLevel(int level);

    [[nodiscard]] static int PirateGold(int level);
    [[nodiscard]] static int PirateXp(int level);
    [[nodiscard]] static int EliteGold(int level);
    [[nodiscard]] static int EliteXp(int level);

    /// The UTC day as "yyyyMMdd". The hunts start afresh whenever it changes.
    [[nodiscard]] static std::string DayKey(DateTime utc);
};

}
