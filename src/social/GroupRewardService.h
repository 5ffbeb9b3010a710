#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace Galeborne::Combat {
class Damageable;
class PlayerProgression;
}

namespace Galeborne::Social {

/// Pays kill rewards that are settled on the client, shared when the captain sails in a party.
class GroupRewardService {
public:
    static void Grant(Combat::PlayerProgression* progression, int32_t gold, int32_t experience);
    /// In a party, 30 % is split equally and 70 % by the share of the damage.
    static void GrantHybrid(Combat::PlayerProgression* progression, int32_t gold, int32_t experience,
                            float contributionShare, int32_t eligibleCount);
    [[nodiscard]] static bool IsNearbyGroupMember(Combat::Damageable* source, Vec3 origin);
};

}
