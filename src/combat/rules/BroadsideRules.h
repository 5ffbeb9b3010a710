#pragma once

#include "combat/rules/CombatTypes.h"

namespace Galeborne::Combat {

/// What one broadside fires and takes from the stock.
struct BroadsideShot {
    AmmunitionType ammunition = AmmunitionType::Basic;
    int firedCannons = 0;
    int roundsUsed = 0; ///< Of `ammunition`; 0 for basic shot.
};

/// The factors of a broadside's damage, and what it consumes.
class BroadsideRules {
public:
    static constexpr float Range = 13;
    static constexpr float CriticalMultiplier = 1.5f;
    static constexpr float GunpowderDamageBonus = 0.1f; ///< For one barrel a broadside.
    static constexpr float CebeAbsorption = 0.1f;       ///< For one charge a hit taken.
    static constexpr float GunpowderMultiplier = 1 + GunpowderDamageBonus;
    static constexpr float CebeMultiplier = 1 - CebeAbsorption;

    [[nodiscard]] static float AmmunitionMultiplier(AmmunitionType ammunition, bool againstCaptain);

    /// Special shot fires one round a cannon for as long as it lasts; with none in stock, basic shot is fired.
    [[nodiscard]] static BroadsideShot Consume(AmmunitionType requested, int stock, int mountedCannons);

    /// Seconds between two broadsides: the battery's mean reload, scaled by the gunnery tier's.
    [[nodiscard]] static float EffectiveReload(float batteryReload, float gunneryReload);
};

}
