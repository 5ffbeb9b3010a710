/*
 * Works out what a broadside fires, how its ammunition scales the damage and how long the reload
 * takes.
 */
#include "combat/rules/BroadsideRules.h"

#include "combat/rules/CannonCombatMath.h"

#include <algorithm>

namespace Galeborne::Combat {

float BroadsideRules::AmmunitionMultiplier(AmmunitionType ammunition, bool againstCaptain) {
    switch (ammunition) {
    case AmmunitionType::Iron:
    case AmmunitionType::Healing: return 1.25f;
    case AmmunitionType::Chain: return 1.125f;
    case AmmunitionType::Admiral: return 2;
    case AmmunitionType::DragonFire: return againstCaptain ? 1.35f : 1.85f;
    default: return 1;
    }
}

// With 10 cannons and 4 special rounds, 4 cannons fire and the other 6 stay silent. A count below
// 1 is raised to 1.
BroadsideShot BroadsideRules::Consume(AmmunitionType requested, int stock, int mountedCannons) {
    const int cannons = std::max(mountedCannons, 1);
    if (!IsSpecial(requested) || stock <= 0) return {.firedCannons = cannons};
    const int rounds = std::min(cannons, stock);
    return {.ammunition = requested, .firedCannons = rounds, .roundsUsed = rounds};
}

// A battery at 2.7 seconds with a gunnery reload of 2.1 gives 2.7 × (2.1 / 2.8), about 2.03.
float BroadsideRules::EffectiveReload(float batteryReload, float gunneryReload) {
    return batteryReload * (gunneryReload / CannonCombatMath::DefaultReload);
}

}
