#pragma once

#include "engine/core/DateTime.h"

namespace Galeborne::Quests {

/// A new captain can neither deal nor take PvP damage for three days. A default DateTime stands for "unknown".
class NewCaptainMedalPolicy {
public:
    static constexpr double DisplayDuration = 3 * 86'400; ///< Seconds.

    [[nodiscard]] static bool IsEligible(DateTime utcNow, DateTime accountCreatedAtUtc);
    [[nodiscard]] static DateTime ProtectionEndsUtc(DateTime accountCreatedAtUtc);
    /// Seconds; 0 once the protection has ended.
    [[nodiscard]] static double Remaining(DateTime utcNow, DateTime accountCreatedAtUtc);

    [[nodiscard]] static constexpr bool CanDealPvpDamage(bool attackerProtected, bool targetProtected) {
        return !attackerProtected && !targetProtected;
    }
};

}
