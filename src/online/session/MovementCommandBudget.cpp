/*
 * A token bucket: each command costs one token, and passing time refills them up to the burst
 * capacity.
 */
#include "online/session/MovementCommandBudget.h"

#include <algorithm>
#include <cmath>

namespace Galeborne::Online {

bool MovementCommandBudget::TryConsume(double now) {
    constexpr double RoundingSlack = 1e-9;
    if (!std::isfinite(now)) return false;

    if (lastAt) {
        // A clock that steps back neither earns tokens nor moves `lastAt` back.
        now = std::max(now, *lastAt);
        tokens = std::min<double>(BurstCapacity, tokens + (now - *lastAt) * CommandsPerSecond);
    }
    lastAt = now;

    if (tokens + RoundingSlack < 1.0) return false;
    tokens = std::max(0.0, tokens - 1.0);
    return true;
}

}
