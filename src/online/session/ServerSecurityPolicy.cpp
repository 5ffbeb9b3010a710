/*
 * Keeps a decaying violation score and compares the state at a shot's start with the present one.
 */
#include "online/session/ServerSecurityPolicy.h"

#include <algorithm>
#include <cmath>

namespace Galeborne::Online {

bool ServerSecurityPolicy::Observe(double now, double weight) {
    if (!std::isfinite(now)) return false;

    if (lastAt) {
        // A clock that runs backwards counts as standing still, so decay cannot raise the score.
        now = std::max(now, *lastAt);
        // A score of 6 fades to 4 in four seconds; a weight of 5 then makes 9, still below the
        // limit.
        score = std::max(0.0, score - (now - *lastAt) * DecayPerSecond);
    }
    lastAt = now;

    if (std::isfinite(weight)) score += std::clamp(weight, 0.0, DisconnectScore);
    return score >= DisconnectScore;
}

bool ServerSecurityPolicy::IsFinitePositive(float amount) {
    return std::isfinite(amount) && amount > 0.0f;
}

bool ServerSecurityPolicy::IsSameCombatContext(bool connected, bool initialized, bool sunk, std::string_view startedMap,
                                               std::string_view currentMap, std::string_view startedLife,
                                               std::string_view currentLife) {
    // Without the empty check, two missing lives would match.
    return connected && initialized && !sunk && !startedLife.empty() && startedMap == currentMap &&
           startedLife == currentLife;
}

}
