/*
 * Works out how much of a reward goes to a captain's progression, in full or as a party share, and
 * tests whether a ship belongs to a party member close by on the same map.
 */
#include "social/GroupRewardService.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Entity.h"
#include "online/session/RemotePlayerProxy.h"
#include "social/PlayerGroup.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Social {

namespace {
constexpr float EqualPart = 0.3f;
constexpr float ContributionPart = 0.7f;
constexpr float NearbyDistance = 35;
}

void GroupRewardService::Grant(Combat::PlayerProgression* progression, int32_t gold, int32_t experience) {
    GrantHybrid(progression, gold, experience, 1, 1);
}

void GroupRewardService::GrantHybrid(Combat::PlayerProgression* progression, int32_t gold, int32_t experience,
                                     float contributionShare, int32_t eligibleCount) {
    if (!progression) return;
    const bool shared = eligibleCount >= 2 && PlayerGroup::MemberCount() >= 2;
    // Two eligible captains and a contribution of 0.5 give 0.3 / 2 + 0.7 * 0.5 = 0.5, so 100 gold
    // pays 50. Outside a party the factor stays 1, whatever count was passed.
    const float factor =
        shared ? EqualPart / static_cast<float>(eligibleCount) + ContributionPart * Math::Clamp01(contributionShare)
               : 1;
    progression->AddReward(Math::RoundToInt(factor * static_cast<float>(gold)),
                           Math::RoundToInt(factor * static_cast<float>(experience)));
}

// A null source, a ship without a proxy and a distance above 35 all give false; exactly 35 still
// counts.
bool GroupRewardService::IsNearbyGroupMember(Combat::Damageable* source, Vec3 origin) {
    const auto* proxy = source ? source->Owner().Get<Online::RemotePlayerProxy>() : nullptr;
    return proxy && PlayerGroup::IsMember(proxy->PlayerId()) &&
           proxy->MapId() == World::MapWorldManager::CurrentMapId() &&
           glm::distance(proxy->Owner().Position(), origin) <= NearbyDistance;
}

}
