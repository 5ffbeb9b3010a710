#pragma once

#include "combat/rules/CombatTypes.h"

namespace Galeborne::Combat {

/// What a new captain owns, besides a default CrewRoster and tier 1 of every upgrade.
struct StartingKit {
    static constexpr int Gold = 0;
    static constexpr int Pearls = 25;
    static constexpr int Gunpowder = 25;
    static constexpr int Cebe = 25;
    static constexpr CannonType Cannon = CannonType::Pruva;
    static constexpr int MountedCannons = 35;
    static constexpr int HoldCapacity = 20; ///< Shared by cargo, cannon parts and armour plates.
};

}
