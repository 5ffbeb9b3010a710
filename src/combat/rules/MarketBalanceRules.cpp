/*
 * Answers price questions for the market and the shipyard from constant tables. Two templates
 * search the offer tables, one by type and one by product code; the public lookups wrap them, and
 * Find tries the product kinds in turn. Product pointers refer to static data, so they stay valid
 * and callers must not free them. Upgrade prices sit in separate arrays indexed by tier.
 */
#include "combat/rules/MarketBalanceRules.h"

#include "combat/rules/ShipUpgradeRules.h"

#include <span>

namespace Galeborne::Combat {
namespace {

template <class Type>
struct Offer {
    Type type;
    MarketProduct product;
};

constexpr Offer<AmmunitionType> AmmunitionOffers[] = {
    {AmmunitionType::Iron, {"iron", MarketBalanceRules::IronPackageSize, MarketBalanceRules::IronPackageGold, false}},
    {AmmunitionType::Chain, {"chain", 50, 15, true}},
    {AmmunitionType::Admiral, {"admiral", 50, 1, true}},
    {AmmunitionType::DragonFire, {"dragon_fire", 50, 1, true}},
    {AmmunitionType::Healing, {"healing", 50, 1, true}},
};

constexpr Offer<CannonType> CannonOffers[] = {
    {CannonType::Pruva, {"cannon_0", 1, 100, false}},
    {CannonType::Yagmaci, {"cannon_2", 1, 500, false}},
    {CannonType::KalyonKiran, {"cannon_3", 1, 5, true}},
};

// Indexed by the current tier - 1.
using TierPrices = std::array<int, ShipUpgradeRules::MaximumTier>;
// Hull[2] is 12, the pearls for going from tier 3 to tier 4. The closing 0 belongs to the last
// tier, which has no next one.
constexpr TierPrices Hull = {4, 7, 12, 20, 36, 60, 95, 150, 225, 0};
constexpr TierPrices Deck = {5, 9, 15, 24, 45, 75, 120, 190, 285, 0};
constexpr TierPrices Sail = {3, 6, 10, 16, 30, 50, 80, 125, 190, 0};

// A type without a row gives null. Callers must spell out Type, because it cannot be deduced from
// a plain array that still has to convert to a span.
template <class Type>
const MarketProduct* ProductOf(std::span<const Offer<Type>> offers, Type type) {
    for (const auto& offer : offers)
        if (offer.type == type) return &offer.product;
    return nullptr;
}

template <class Type>
std::optional<Type> TypeOf(std::span<const Offer<Type>> offers, std::string_view code) {
    for (const auto& offer : offers)
        if (offer.product.code == code) return offer.type;
    return std::nullopt;
}

}

const MarketProduct* MarketBalanceRules::Ammunition(AmmunitionType type) {
    return ProductOf<AmmunitionType>(AmmunitionOffers, type);
}

const MarketProduct* MarketBalanceRules::Cannon(CannonType type) {
    return ProductOf<CannonType>(CannonOffers, type);
}

std::optional<AmmunitionType> MarketBalanceRules::AmmunitionOf(std::string_view code) {
    return TypeOf<AmmunitionType>(AmmunitionOffers, code);
}

std::optional<CannonType> MarketBalanceRules::CannonOf(std::string_view code) {
    return TypeOf<CannonType>(CannonOffers, code);
}

const MarketProduct* MarketBalanceRules::Find(std::string_view code) {
    if (code == Powder.code) return &Powder;
    if (code == Cebe.code) return &Cebe;
    // The code was just matched in the same table, so the second lookup by type finds a row.
    if (const auto ammunition = AmmunitionOf(code)) return Ammunition(*ammunition);
    if (const auto cannon = CannonOf(code)) return Cannon(*cannon);
    return nullptr;
}

std::string_view MarketBalanceRules::UpgradeCode(ShipUpgradeType type) {
    switch (type) {
    case ShipUpgradeType::Hull: return "hull";
    case ShipUpgradeType::Cannon: return "cannon";
    case ShipUpgradeType::Gunnery: return "gunnery";
    case ShipUpgradeType::Sail: return "sail";
    default: return "repair";
    }
}

int MarketBalanceRules::UpgradePearls(std::string_view code, int current) {
    // Keeps current - 1 inside the arrays; an out-of-range tier is refused here, not clamped.
    if (current < 1 || current > ShipUpgradeRules::MaximumTier) return -1;
    if (code == UpgradeCode(ShipUpgradeType::Hull)) return Hull[current - 1];
    if (code == UpgradeCode(ShipUpgradeType::Cannon)) return Deck[current - 1];
    if (code == UpgradeCode(ShipUpgradeType::Sail)) return Sail[current - 1];
    // "gunnery" and "repair" also end here, since they have no pearl prices.
    return -1;
}

int MarketBalanceRules::IronGold(int amount) {
    if (amount < 0 || amount > MaximumAmount) return -1;
    // 150 rounds cost (150 * 40 + 99) / 100 = 60 gold, and a single round costs 1. The pointer is
    // not checked, so the Iron row must stay in AmmunitionOffers.
    return amount == 0 ? IronPackageGold : static_cast<int>(Ammunition(AmmunitionType::Iron)->Price(amount));
}

}
