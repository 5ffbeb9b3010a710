#pragma once

#include <array>
#include <cstdint>

// The numbers of these enumerations travel on the wire and are stored by the backend.
namespace Galeborne::Combat {

enum class CombatFaction : int32_t { Player = 0, Npc = 1 };

enum class SpecialProjectileEffect : int32_t { None = 0, Slow = 1, Burn = 2 };

enum class CannonType : int32_t { Pruva = 0, Yagmaci = 2, KalyonKiran = 3 };

enum class AmmunitionType : int32_t { Basic = 0, Iron = 1, Chain = 2, Admiral = 3, DragonFire = 4, Healing = 5 };

enum class CannonLoadout : int32_t { Standard = 0, Light = 1, Heavy = 2 };

enum class PirateType : int32_t { Acemi = 0, Yagmaci = 1, DenizKurdu = 2, Elit = 3 };

/// `Cannon` is the deck: it sets the number of cannon slots and the salvo multiplier.
enum class ShipUpgradeType : int32_t { Hull = 0, Cannon = 1, Gunnery = 2, Sail = 3, RepairCrew = 4 };

inline constexpr std::array AllAmmunitionTypes = {AmmunitionType::Basic,      AmmunitionType::Iron,
                                                  AmmunitionType::Chain,      AmmunitionType::Admiral,
                                                  AmmunitionType::DragonFire, AmmunitionType::Healing};

constexpr bool IsDefined(AmmunitionType type) {
    return type >= AmmunitionType::Basic && type <= AmmunitionType::Healing;
}

/// Special shot is counted; basic shot never runs out.
constexpr bool IsSpecial(AmmunitionType type) {
    return IsDefined(type) && type != AmmunitionType::Basic;
}

constexpr bool IsDefined(CannonType type) {
    return type == CannonType::Pruva || type == CannonType::Yagmaci || type == CannonType::KalyonKiran;
}

}
