/*
 * Keeps at most one burn per ship: Apply merges a new one into the running one, and OnFrame counts
 * it down.
 */
#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <algorithm>

namespace Galeborne::Combat {

class Damageable;

/// Burns a ship once a second, and hands a slowing hit on to its helm.
class CombatStatusEffects : public Component {
public:
    void Apply(SpecialProjectileEffect effect, float magnitude, Damageable* source);

    // Also false for a sunk ship whose burn OnFrame has not cleared yet.
    [[nodiscard]] bool IsBurning() const;
    [[nodiscard]] float BurnRemaining() const { return std::max(burnRemaining, 0.f); }
    [[nodiscard]] float BurnDamagePerTick() const { return burnDamagePerTick; }

    void OnFrame() override;

private:
    void Ignite(float magnitude, Damageable* source);
    void Extinguish();

    Handle<Damageable> burnSource;
    float burnRemaining = 0;
    float burnDamagePerTick = 0;
    // A point on the clock, not a countdown; zero means that no tick was ever scheduled.
    float nextBurnTick = 0;
    float nextBurnVisual = 0;
};

}
