#pragma once

#include <cstdint>

namespace Galeborne::Quests {

/// The shape of the login-reward cycle. What each day pays is the backend's to say, in its calendar.
class LoginRewardRules {
public:
    static constexpr int CycleDays = 7;

    /// Today's place in the cycle, 1 to CycleDays. A missed day loses nothing.
    [[nodiscard]] static constexpr int Day(int64_t claimedCount, bool claimable) {
        const int64_t earlierClaims = claimable ? claimedCount : claimedCount - 1;
        return earlierClaims < 0 ? 1 : static_cast<int>(earlierClaims % CycleDays) + 1;
    }
};

}
