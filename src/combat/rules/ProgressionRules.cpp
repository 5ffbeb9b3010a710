/*
 * Converts between captain levels and experience through one table of per-level requirements.
 */
#include "combat/rules/ProgressionRules.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace Galeborne::Combat {
namespace {

// Entry i is the cost of leaving level i + 1, so the size must stay MaximumLevel - 1.
constexpr std::array RequiredExperience = {300, 700, 1400, 2500, 4000, 6000, 9000, 13000};

}

int ProgressionRules::ExperienceForNextLevel(int level) {
    return level >= MaximumLevel ? 1 : RequiredExperience[std::max(level, 1) - 1];
}

int64_t ProgressionRules::TotalExperience(int level, int experience) {
    const int levelsBelow = std::clamp(level, 1, MaximumLevel) - 1;
    // Level 3 with 50 experience totals 300 + 700 + 50 = 1050. The 64-bit start value makes the
    // whole sum 64-bit.
    return std::accumulate(RequiredExperience.begin(), RequiredExperience.begin() + levelsBelow,
                           int64_t{std::max(experience, 0)});
}

int ProgressionRules::ExperienceAfterLevelUp(int oldLevel, int experience) {
    return std::max(0, experience - ExperienceForNextLevel(oldLevel));
}

}
