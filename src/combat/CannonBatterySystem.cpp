/*
 * Runs the player's cannons on top of a CannonBattery: it supplies the capacity, which follows
 * from tier and skill points, and hands counts and levels to CannonCombatMath for damage, reload
 * and critical chance. A change of tier or skill points clamps the mounted cannons again. A
 * restore replaces the battery as a whole, and leaves out that clamp in an authenticated session.
 */
#include "combat/CannonBatterySystem.h"

#include "combat/rules/ShipUpgradeRules.h"
#include "combat/rules/SkillRules.h"
#include "combat/rules/StartingKit.h"
#include "engine/core/Random.h"
#include "online/backend/GameSession.h"

namespace Galeborne::Combat {
namespace {

// The enumerator's value is the index into the count and level arrays, so the two orders must
// match.
int Slot(CannonType type) {
    return static_cast<int>(type);
}

}

// The flag tells CopyArray what it folds: false for counts, true for levels.
float CannonBatterySystem::FleetReload(CannonSpan counts, CannonSpan levels) {
    return CannonCombatMath::FleetReload(CannonBattery::CopyArray(counts, false),
                                         CannonBattery::CopyArray(levels, true));
}

float CannonBatterySystem::FleetCritical(CannonSpan counts) {
    return CannonCombatMath::FleetCritical(CannonBattery::CopyArray(counts, false));
}

void CannonBatterySystem::OnCreate() {
    MountStarterCannonsIfEmpty();
}

void CannonBatterySystem::MountStarterCannonsIfEmpty() {
    // Stored cannons count as well, so a captain who has only unmounted everything gets no new
    // starters.
    if (EquippedCount() == 0 && CannonBattery::Sum(cannons.inventory) == 0)
        cannons.Add(StartingKit::Cannon, StartingKit::MountedCannons, Capacity());
}

int CannonBatterySystem::Count(CannonType type) const {
    return CannonCombatMath::Count(cannons.equipped, Slot(type));
}

int CannonBatterySystem::Stored(CannonType type) const {
    return CannonCombatMath::Count(cannons.inventory, Slot(type));
}

int CannonBatterySystem::UpgradeLevel(CannonType type) const {
    return CannonCombatMath::Level(cannons.upgradeLevels, Slot(type));
}

float CannonBatterySystem::UnitDamage(CannonType type) const {
    return CannonCombatMath::UnitDamage(Slot(type), UpgradeLevel(type));
}

float CannonBatterySystem::UnitReload(CannonType type) const {
    return CannonCombatMath::UnitReload(Slot(type), UpgradeLevel(type));
}

float CannonBatterySystem::UnitAccuracy(CannonType type) const {
    return CannonCombatMath::UnitAccuracy(Slot(type));
}

float CannonBatterySystem::BaseSalvoDamage() const {
    return CannonCombatMath::PotentialDamage(cannons.equipped, cannons.upgradeLevels, capacityTier);
}

float CannonBatterySystem::ShipDamageMultiplier() const {
    return CannonCombatMath::ShipMultiplier(capacityTier);
}

float CannonBatterySystem::WeightedReload() const {
    return FleetReload(cannons.equipped, cannons.upgradeLevels);
}

float CannonBatterySystem::CriticalProbability() const {
    return FleetCritical(cannons.equipped);
}

SalvoRoll CannonBatterySystem::RollSalvo(int maximumCannons) const {
    return CannonCombatMath::Roll(cannons.equipped, cannons.upgradeLevels, capacityTier, maximumCannons);
}

bool CannonBatterySystem::RollCritical() const {
    // The comparison is strict, so a probability of 0 can never give a critical hit.
    return Random::Value() < CriticalProbability();
}

void CannonBatterySystem::SetCapacityTier(int tier) {
    capacityTier = ShipUpgradeRules::ClampTier(tier);
    // A lower tier can leave fewer slots than there are mounted cannons.
    ClampEquipment();
}

void CannonBatterySystem::SetSkillCapacityBonus(int points) {
    skillCapacityBonus = SkillRules::ClampPoints(points);
    ClampEquipment();
}

void CannonBatterySystem::RestoreState(int tier, CannonSpan stored, CannonSpan mounted, CannonSpan upgrades) {
    cannons = CannonBattery::Folded(stored, mounted, upgrades);
    // Set before the starters are mounted, because Capacity() depends on it. The skill bonus is
    // not part of the restored state and keeps its value.
    capacityTier = ShipUpgradeRules::ClampTier(tier);
    MountStarterCannonsIfEmpty();
    // The backend's counts stand: the tier or the skill points that make room for them may not have arrived yet.
    if (!Online::GameSession::IsAuthenticated()) ClampEquipment();
}

void CannonBatterySystem::AddCannons(CannonType type, int amount, bool autoEquip) {
    // A capacity of 0 leaves no room to mount anything, so without autoEquip the cannons stay in
    // store.
    cannons.Add(type, amount, autoEquip ? Capacity() : 0);
}

void CannonBatterySystem::SetEditorLoadout(CannonType type) {
    // Empties all slots first, so that the chosen type can take every one.
    cannons.ClampEquipment(0);
    // Adds only the shortfall: with a capacity of 10 and 4 in store it adds 6, and the next line
    // mounts all 10.
    AddCannons(type, Capacity() - Stored(type), false);
    Equip(type, Capacity());
}

}
