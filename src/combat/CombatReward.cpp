/*
 * Splits the reward for a sunk ship among the players who damaged it. OnCreate subscribes to the
 * ship's own Damageable, RecordDamage adds up each player's hits, and PayOut divides the reward
 * when the ship is killed. TakeDamage raises Damaged before Killed, so the finishing hit is
 * already in the tally.
 */
#include "combat/CombatReward.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Entity.h"
#include "social/GroupRewardService.h"

#include <algorithm>
#include <utility>

namespace Galeborne::Combat {
namespace {

constexpr float MinimumShare = 0.03f;

}

void CombatReward::OnCreate() {
    auto& health = Owner().Ensure<Damageable>();
    health.Damaged.Subscribe(this, &CombatReward::RecordDamage);
    health.Killed.Subscribe(this, [this](Damageable&, Damageable* killer) { PayOut(killer); });
}

void CombatReward::Configure(int gold, int experience) {
    goldReward = std::max(gold, 0);
    experienceReward = std::max(experience, 0);
    damageByPlayer.clear();
}

void CombatReward::RecordDamage(Damageable& victim, float amount) {
    // The event carries no source, but TakeDamage stores it before raising Damaged, so this is the
    // source of the hit being reported.
    Damageable* source = victim.LastDamageSource();
    if (!source || amount <= 0 || source->Faction() != CombatFaction::Player) return;
    const auto known = std::ranges::find(damageByPlayer, source, [](const auto& c) { return c.source.Get(); });
    if (known != damageByPlayer.end())
        known->damage += amount;
    else
        damageByPlayer.push_back({source, amount});
}

void CombatReward::PayOut(Damageable* killer) {
    const auto totalOf = [](const std::vector<Contribution>& contributions) {
        float total = 0;
        for (const Contribution& contribution : contributions) total += contribution.damage;
        return total;
    };

    // Takes the tally and leaves it empty, so a ship that is revived starts a new count.
    std::vector<Contribution> eligible = std::exchange(damageByPlayer, {});
    const float allDamage = totalOf(eligible);
    // Drops sources that no longer exist, shares under 3 percent, and players who neither hold a
    // PlayerProgression nor are nearby group members. An empty tally never reaches the division.
    std::erase_if(eligible, [&](const Contribution& contribution) {
        if (!contribution.source || contribution.damage / allDamage < MinimumShare) return true;
        return !contribution.source->Owner().Get<PlayerProgression>() &&
               !Social::GroupRewardService::IsNearbyGroupMember(contribution.source, Owner().Position());
    });

    // With nobody eligible, a killer from the player side takes the whole reward.
    if (eligible.empty() && killer && killer->Faction() == CombatFaction::Player) Pay(*killer, 1, 1);
    // Shares are measured again among those left, so that they add up to 1: from damage of 60, 38
    // and 2 the last is dropped, and the others get 60/98 and 38/98.
    const float eligibleDamage = totalOf(eligible);
    for (const Contribution& contribution : eligible)
        Pay(*contribution.source, contribution.damage / eligibleDamage, static_cast<int>(eligible.size()));
}

void CombatReward::Pay(Damageable& captain, float share, int eligibleCount) const {
    if (auto* progression = captain.Owner().Get<PlayerProgression>())
        Social::GroupRewardService::GrantHybrid(progression, goldReward, experienceReward, share, eligibleCount);
}

}
