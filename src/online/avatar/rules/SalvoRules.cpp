/*
 * Turns a paid broadside into shots fired, hits and whole points of damage or healing. Roll draws
 * the spread and the critical, gets the base damage for the fired cannons, and hands all of it to
 * Amount, which draws nothing itself and so gives the same result for the same arguments.
 */
#include "online/avatar/rules/SalvoRules.h"

#include "combat/rules/BroadsideRules.h"
#include "combat/rules/CannonBattery.h"
#include "engine/core/Random.h"

namespace Galeborne::Online {

using namespace Combat;

namespace {

CannonSlots Mounted(const InventoryState& inventory) {
    return CannonBattery::CopyArray(inventory.cannonEquipped, false);
}

}

bool SalvoRules::IsHealing(int ammunition) {
    return static_cast<AmmunitionType>(ammunition) == AmmunitionType::Healing;
}

Salvo SalvoRules::Roll(const PaidBroadside& shot, SalvoTarget target) {
    const InventoryState& inventory = shot.inventory;
    const float roll = Random::Float(BroadsideMinimumRoll, BroadsideMaximumRoll);
    const bool critical = Random::Value() < CannonCombatMath::FleetCritical(Mounted(inventory));
    const SalvoRoll salvo =
        CannonCombatMath::Roll(inventory.cannonEquipped, inventory.cannonLevels, shot.cannonTier, shot.firedCannons);
    return {salvo.Fired, salvo.Hits, Amount(shot, target, salvo.BaseDamage, roll, critical), critical};
}

float SalvoRules::Amount(const PaidBroadside& shot, SalvoTarget target, float baseDamage, float roll, bool critical) {
    const auto type = static_cast<AmmunitionType>(shot.ammunition);
    // The flag separates captains from everything else: an Npc and a Tower get the same multiplier
    // here.
    const float ammunition = BroadsideRules::AmmunitionMultiplier(type, target == SalvoTarget::Captain);
    const float powder = shot.powder ? BroadsideRules::GunpowderMultiplier : 1.0f;
    const float luck = critical ? BroadsideRules::CriticalMultiplier : 1.0f;

    // Single precision: the order of the factors decides the last point.
    if (target != SalvoTarget::Tower) return Math::RoundHalfEven(ammunition * (luck * (roll * baseDamage)) * powder);
    // At a tower, healing shot counts with a factor of 1 instead of its multiplier: base damage
    // 100 at a roll of 0.94, without powder or critical, gives 94.
    return Math::RoundHalfEven((IsHealing(shot.ammunition) ? 1.0f : ammunition) * (baseDamage * roll) * powder * luck);
}

float SalvoRules::Reload(const InventoryState& inventory, float gunneryReload) {
    const CannonSlots levels = CannonBattery::CopyArray(inventory.cannonLevels, true);
    return BroadsideRules::EffectiveReload(CannonCombatMath::FleetReload(Mounted(inventory), levels), gunneryReload);
}

}
