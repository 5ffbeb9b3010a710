#pragma once

#include <cstdint>

namespace Galeborne::Combat {

/// Captain levels. Experience alone never raises a level: the last quest of a story chapter does.
class ProgressionRules {
public:
    static constexpr int MaximumLevel = 9;

    /// 1 at the maximum level.
    [[nodiscard]] static int ExperienceForNextLevel(int level);
    [[nodiscard]] static int64_t TotalExperience(int level, int experience);

    /// What is left of `experience` when a captain of `oldLevel` rises, by however many levels.
    [[nodiscard]] static int ExperienceAfterLevelUp(int oldLevel, int experience);
};

}
