/*
 * Adds up the local captain's damage to a ship by listening to its Damageable, and keeps a boarded
 * mark until a respawn clears both.
 */
#include "combat/BoardingTarget.h"

#include "combat/Damageable.h"
#include "engine/core/Entity.h"
#include "online/session/RemotePlayerProxy.h"

#include <utility>

namespace Galeborne::Combat {

void BoardingTarget::OnCreate() {
    Owner().Ensure<Damageable>().Damaged.Subscribe(this, [this](Damageable& victim, float amount) {
        const Damageable* source = victim.LastDamageSource();
        // Other captains' ships can belong to the Player faction too, so the proxy test leaves
        // them out.
        if (source && source->Faction() == CombatFaction::Player && !source->Owner().Get<Online::RemotePlayerProxy>())
            localPlayerDamage += amount;
    });
}

float BoardingTarget::LocalContribution() const {
    const auto* health = Owner().Get<Damageable>();
    return health ? localPlayerDamage / health->MaximumHealth() : 0;
}

bool BoardingTarget::MarkBoarded() {
    // The exchange gives the old mark, so only the first call returns true.
    return !std::exchange(boarded, true);
}

void BoardingTarget::ResetForRespawn() {
    boarded = false;
    localPlayerDamage = 0;
}

}
