#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Galeborne::Combat {

/// The health of everything that can be shot. Online it mirrors the server's; offline it takes damage itself.
class Damageable : public Component {
public:
    Event<Damageable&, float> Damaged;                               ///< Victim, amount applied.
    Event<Damageable&> Died;                                         ///< Victim.
    Event<Damageable&, Damageable*> Killed;                          ///< Victim, killer or null.
    static inline Event<Damageable&, Damageable*, float> AnyDamaged; ///< Victim, source or null, amount applied.
    static inline Event<Damageable&, Damageable*> AnyKilled;         ///< Victim, killer or null.

    [[nodiscard]] CombatFaction Faction() const { return faction; }
    [[nodiscard]] float MaximumHealth() const { return maximumHealth; }
    [[nodiscard]] float CurrentHealth() const { return currentHealth; }
    [[nodiscard]] float NormalizedHealth() const { return currentHealth / maximumHealth; }
    [[nodiscard]] bool IsDamaged() const { return currentHealth < maximumHealth; }
    [[nodiscard]] bool IsDead() const { return dead; }
    [[nodiscard]] bool IsInvulnerable() const { return invulnerable; }
    [[nodiscard]] int HullLevel() const { return hullLevel; }
    [[nodiscard]] Damageable* LastDamageSource() const { return lastDamageSource.Get(); }

    void Configure(float health, CombatFaction targetFaction);
    void SetInvulnerable(bool value) { invulnerable = value; }

    /// False, with nothing changed, for a dead or invulnerable victim and for a source of its own side.
    bool TakeDamage(float amount, Damageable* source, bool critical = false);

    /// Keeps the health ratio.
    void SetMaximumHealth(float value);
    void RestoreHealth(float amount);
    void RestoreFullHealth();
    void Revive(float normalizedHealth);

    /// Takes the server's health over; raises no event.
    void SynchronizeHealth(float maximum, float normalized);

    void UpgradeHull();
    void RestoreHullState(int level, float maximum, float current);

private:
    [[nodiscard]] bool IsLocalPlayerShip() const;

    float maximumHealth = 100;
    float currentHealth = 100;
    CombatFaction faction = CombatFaction::Npc;
    Handle<Damageable> lastDamageSource;
    bool dead = false;
    bool invulnerable = false;
    int hullLevel = 1;
};

}
