/*
 * Scores a sinking by level gap and map, then reduces it for repeats.
 */
#include "online/session/rules/BattlePoints.h"

#include "engine/core/Math.h"
#include "online/session/rules/MapNumbers.h"

#include <algorithm>
#include <array>

namespace Galeborne::Online::BattlePoints {

namespace {
constexpr int32_t FirstScoringMapLevel = 3;
constexpr int64_t WidestLevelGap = 2;
/// From a target two levels below the attacker to one two levels above.
constexpr std::array<int32_t, 5> PointsByLevelGap{4, 7, 10, 13, 15};
}

int32_t CalculateBattlePoints(int32_t attackerLevel, int32_t targetLevel, std::string_view mapId) {
    if (LeadingMapLevel(mapId).value_or(0) < FirstScoringMapLevel) return 0;
    // Computed in 64 bits, as the target level is not clamped and could overflow the subtraction.
    // Attacker 5 against target 8 gives 3, capped to 2, for 15 points; against target 2 it gives
    // -3 and nothing.
    const int64_t gap = int64_t{targetLevel} - std::clamp(attackerLevel, 1, 9);
    if (gap < -WidestLevelGap) return 0;
    return PointsByLevelGap[static_cast<size_t>(std::min(gap, WidestLevelGap) + WidestLevelGap)];
}

int32_t AfterRepeats(int32_t basePoints, size_t earlierSinks) {
    if (earlierSinks == 0) return basePoints;
    return earlierSinks == 1 ? Math::RoundToInt(static_cast<float>(basePoints) * 0.5f) : 0;
}

}
