#pragma once

#include "combat/rules/CombatTypes.h"

#include <optional>
#include <string_view>

namespace Galeborne::Combat {

/// Something that the market sells by the package.
struct MarketProduct {
    std::string_view code;
    int packageSize = 1;
    int packagePrice = 0;
    bool pearls = false; ///< Paid in pearls, not gold.

    /// The price of `units` (rounds, barrels, cannons), rounded up.
    [[nodiscard]] constexpr int64_t Price(int units) const {
        return (int64_t{units} * packagePrice + packageSize - 1) / packageSize;
    }
};

/// The prices of the market and the shipyard. The crew's are in CrewRules.
class MarketBalanceRules {
public:
    static constexpr int MaximumAmount = 9999; ///< Rounds or cannons in one purchase.
    static constexpr int MaximumPackages = 99; ///< Packages of powder or cebe in one run.
    static constexpr int IronPackageSize = 100;
    static constexpr int IronPackageGold = 40;

    static constexpr MarketProduct Powder{"powder", 10, 10, true};
    static constexpr MarketProduct Cebe{"cebe", 10, 10, true};

    /// Null for basic shot and for numbers that name no type.
    [[nodiscard]] static const MarketProduct* Ammunition(AmmunitionType type);
    [[nodiscard]] static const MarketProduct* Cannon(CannonType type);

    [[nodiscard]] static std::optional<AmmunitionType> AmmunitionOf(std::string_view code);
    [[nodiscard]] static std::optional<CannonType> CannonOf(std::string_view code);

    /// Any of the above by its product code; null for anything that is not on sale.
    [[nodiscard]] static const MarketProduct* Find(std::string_view code);

    /// "hull", "cannon", "gunnery", "sail" or "repair".
    [[nodiscard]] static std::string_view UpgradeCode(ShipUpgradeType type);

    /// Pearls for the tier after `current`: 0 at the last tier, -1 for what cannot be bought.
    [[nodiscard]] static int UpgradePearls(std::string_view code, int current);

    /// Gold for `amount` iron rounds, where 0 means one package; -1 for an amount out of range.
    [[nodiscard]] static int IronGold(int amount);
};

}
