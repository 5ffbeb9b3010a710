#pragma once

#include <algorithm>

namespace Galeborne::Combat {

/// What the tiers of the five ship upgrades give. Tiers outside 1..10 are clamped.
class ShipUpgradeRules {
public:
    static constexpr int MaximumTier = 10;

    [[nodiscard]] static constexpr int ClampTier(int tier) { return std::clamp(tier, 1, MaximumTier); }

    /// The highest tier that a captain may buy.
    [[nodiscard]] static constexpr int MaximumAllowedTier(int captainLevel) { return ClampTier(captainLevel); }

    [[nodiscard]] static float HullHealth(int hullTier);
    [[nodiscard]] static float CannonDamage(int deckTier);
    [[nodiscard]] static float ReloadTime(int gunneryTier);
    [[nodiscard]] static float SailSpeed(int sailTier, int helmsmanPoints = 0);
    /// The share of the maximum health that one repair pulse restores.
    [[nodiscard]] static float RepairRate(int repairCrewTier);
};

/// The shipyard score: 0 for a new ship.
class ShipDevelopmentScore {
public:
    static constexpr int HullWeight = 100;
    static constexpr int DeckWeight = 150;
    static constexpr int SailWeight = 50;

    [[nodiscard]] static constexpr int Steps(int tier) { return ShipUpgradeRules::ClampTier(tier) - 1; }

    [[nodiscard]] static constexpr int Calculate(int hull, int deck, int sail) {
        return HullWeight * Steps(hull) + DeckWeight * Steps(deck) + SailWeight * Steps(sail);
    }

    [[nodiscard]] static constexpr bool IsBeginner(int playerLevel) { return playerLevel < 6; }
};

}
