/*
 * Turns upgrade tiers into ship statistics by reading one column of a shared table. Each getter
 * goes through Row, which clamps the tier, so the five upgrades can stand at different tiers and
 * still use the same rows.
 */
#include "combat/rules/ShipUpgradeRules.h"

#include "combat/rules/SkillRules.h"

#include <array>

namespace Galeborne::Combat {
namespace {

struct Tier {
    float hullHealth, cannonDamage, reloadTime, sailSpeed, repairRate;
};

constexpr std::array<Tier, ShipUpgradeRules::MaximumTier> Tiers = {{
    {25'000, 10, 2.80f, 8.00f, 0.020f},
    {35'000, 11, 2.72f, 8.15f, 0.021f},
    {48'000, 12, 2.64f, 8.30f, 0.022f},
    {65'000, 13.5f, 2.56f, 8.45f, 0.023f},
    {86'000, 15, 2.48f, 8.60f, 0.024f},
    {112'000, 16.5f, 2.40f, 8.75f, 0.025f},
    {143'000, 18, 2.32f, 8.90f, 0.026f},
    {180'000, 20, 2.24f, 9.05f, 0.027f},
    {225'000, 22, 2.16f, 9.20f, 0.028f},
    {275'000, 25, 2.08f, 9.40f, 0.030f},
}};

// Tier 1 maps to index 0; tier 0 reads that row too, and tier 12 reads the last.
const Tier& Row(int tier) {
    return Tiers[ShipUpgradeRules::ClampTier(tier) - 1];
}

}

float ShipUpgradeRules::HullHealth(int hullTier) {
    return Row(hullTier).hullHealth;
}

float ShipUpgradeRules::CannonDamage(int deckTier) {
    return Row(deckTier).cannonDamage;
}

float ShipUpgradeRules::ReloadTime(int gunneryTier) {
    return Row(gunneryTier).reloadTime;
}

float ShipUpgradeRules::SailSpeed(int sailTier, int helmsmanPoints) {
    // Each helmsman point adds a full unit of speed: tier 1 with 3 points gives 8 + 3 = 11.
    return Row(sailTier).sailSpeed + static_cast<float>(SkillRules::ClampPoints(helmsmanPoints));
}

float ShipUpgradeRules::RepairRate(int repairCrewTier) {
    return Row(repairCrewTier).repairRate;
}

}
