/*
 * Keeps health within its maximum and announces damage and death. TakeDamage alone raises the
 * events; healing, reviving, synchronizing and hull changes set the values silently, so whoever
 * must react to those has to look for itself.
 */
#include "combat/Damageable.h"

#include "combat/MarketSystem.h"
#include "engine/core/Entity.h"
#include "engine/net/Client.h"
#include "engine/net/Networked.h"
#include "presentation/FloatingDamageText.h"
#include "presentation/GameAudioBus.h"

#include <algorithm>

namespace Galeborne::Combat {
namespace {

constexpr float HealthPerHullLevel = 25;
constexpr float DamageSoundVolume = 0.72f;

}

void Damageable::Configure(float health, CombatFaction targetFaction) {
    faction = targetFaction;
    maximumHealth = std::max(1.f, health);
    RestoreFullHealth();
}

bool Damageable::TakeDamage(float amount, Damageable* source, bool critical) {
    // Damage without a source passes the test of sides and can hurt either.
    if (dead || amount <= 0 || invulnerable || (source && source->faction == faction)) return false;
    if (auto* market = Owner().Get<MarketSystem>()) amount = market->AbsorbIncomingDamage(amount);

    // Set before the events, because listeners such as CombatReward read it to learn who fired.
    lastDamageSource = source;
    // Cut to the health that is left: 25 damage against 10 health applies 10, and the text and
    // events report 10.
    const float applied = std::min(currentHealth, amount);
    currentHealth -= applied;

    Presentation::FloatingDamageText::Spawn(this, applied, critical);
    if (IsLocalPlayerShip())
        Presentation::GameAudioBus::PlayEffect("damage_taken", Owner().Position(), DamageSoundVolume);
    Damaged.Raise(*this, applied);
    AnyDamaged.Raise(*this, source, applied);

    // Read again after the events, since a listener may have dealt damage itself. Setting the flag
    // before Died makes further hits bounce off, so one death is announced once.
    if (currentHealth <= 0 && !dead) {
        dead = true;
        Died.Raise(*this);
        Killed.Raise(*this, lastDamageSource);
        AnyKilled.Raise(*this, lastDamageSource);
    }
    return true;
}

bool Damageable::IsLocalPlayerShip() const {
    if (faction != CombatFaction::Player) return false;
    const Net::Networked* localPlayer = Net::Client::LocalPlayer();
    // Without a network player, each ship of the player side counts as the local one.
    return !localPlayer || &localPlayer->Owner() == &Owner();
}

void Damageable::SetMaximumHealth(float value) {
    // Taken before the maximum changes: 50 of 100 becomes 100 of 200. The result never falls below
    // 1.
    const float ratio = NormalizedHealth();
    maximumHealth = std::max(1.f, value);
    currentHealth = std::clamp(ratio * maximumHealth, 1.f, maximumHealth);
}

void Damageable::RestoreHealth(float amount) {
    if (amount > 0 && !dead) currentHealth = std::min(maximumHealth, currentHealth + amount);
}

void Damageable::RestoreFullHealth() {
    Revive(1);
}

void Damageable::Revive(float normalizedHealth) {
    lastDamageSource = nullptr;
    dead = false;
    // Even a request for 0 brings the ship back with 1 percent of its maximum.
    currentHealth = maximumHealth * std::clamp(normalizedHealth, 0.01f, 1.f);
}

void Damageable::SynchronizeHealth(float maximum, float normalized) {
    maximumHealth = std::max(1.f, maximum);
    currentHealth = maximumHealth * Math::Clamp01(normalized);
    // Follows the health both ways, so the server can sink a ship or bring it back.
    dead = currentHealth <= 0;
}

void Damageable::UpgradeHull() {
    ++hullLevel;
    // Both rise by the same 25, so the damage taken stays as it was: 60 of 100 becomes 85 of 125.
    maximumHealth += HealthPerHullLevel;
    currentHealth += HealthPerHullLevel;
}

void Damageable::RestoreHullState(int level, float maximum, float current) {
    hullLevel = std::max(level, 1);
    maximumHealth = std::max(1.f, maximum);
    currentHealth = std::clamp(current, 1.f, maximumHealth);
    dead = false;
}

}
