#pragma once

#include "combat/rules/ProgressionRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Galeborne::Combat {

/// Every captain level earns one point for one of three skills.
/// A point gives one cannon slot (gunnery), one unit of speed (repair) or five berths (boarding).
class SkillRules {
public:
    static constexpr int MaximumPoints = 9;
    static constexpr std::array<std::string_view, 3> Codes = {"gunnery", "repair", "boarding"};

    [[nodiscard]] static constexpr int ClampPoints(int points) { return std::clamp(points, 0, MaximumPoints); }

    [[nodiscard]] static constexpr int EarnedPoints(int captainLevel) {
        return std::clamp(captainLevel, 1, ProgressionRules::MaximumLevel);
    }

    [[nodiscard]] static constexpr bool CanSpend(int available, int pointsInSkill) {
        return available > 0 && pointsInSkill < MaximumPoints;
    }
};

}
