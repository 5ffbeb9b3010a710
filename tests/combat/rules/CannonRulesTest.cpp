/*
 * Checks the cannon arithmetic of a fight: what a salvo fires and hits, what a fleet's reload and
 * critical values come to, how cannons move between a battery's mounts and its stock, and which
 * ammunition a broadside ends up using. Chance is handed to Roll as a function, so a constant one
 * makes each expected number exact.
 */
#include "combat/rules/BroadsideRules.h"
#include "combat/rules/CannonBattery.h"

#include <gtest/gtest.h>

namespace Galeborne::Combat {
namespace {

CannonCombatMath::RandomSource Always(float value) {
    return [value] { return value; };
}

TEST(Salvo, ACannonHitsOnlyBelowItsAccuracy) {
    const CannonSlots starter = {35};
    const SalvoRoll lucky = CannonCombatMath::Roll(starter, {}, 1, Always(0.5f));
    EXPECT_EQ(lucky.Fired, 35);
    EXPECT_EQ(lucky.Hits, 35);
    EXPECT_EQ(lucky.BaseDamage, 3500);
    EXPECT_EQ(CannonCombatMath::Roll(starter, {}, 1, Always(0.65f)).Hits, 0);
}

TEST(Salvo, ALimitFiresTheWeakestCannonsFirst) {
    const CannonSlots counts = {4, 0, 20};
    const CannonSlots levels = {0, 0, 9};
    // The limit of 10 takes all four of the first slot and then six of the twenty in the third.
    const SalvoRoll salvo = CannonCombatMath::Roll(counts, levels, 10, 10, Always(0));
    EXPECT_EQ(salvo.Fired, 10);
    EXPECT_FLOAT_EQ(salvo.BaseDamage, (4 * 100 + 6 * 115 * 1.15f) * 2.05f);
    EXPECT_EQ(CannonCombatMath::Roll(counts, levels, 10, 0, Always(0)).Fired, 0);
}

TEST(Salvo, ShortAndNegativeArraysCountAsEmpty) {
    const std::vector<int32_t> odd = {-5, 0, 0, 10};
    const std::vector<int32_t> levels = {0, 0, 0, 5};
    // The -5 counts as 0, so the ten in the last slot alone decide both values.
    EXPECT_FLOAT_EQ(CannonCombatMath::FleetReload(odd, levels), 2.45f);
    EXPECT_FLOAT_EQ(CannonCombatMath::FleetCritical(odd), 0.08f);
    EXPECT_FLOAT_EQ(CannonCombatMath::FleetReload({}, {}), 2.8f);
    EXPECT_EQ(CannonCombatMath::FleetCritical({}), 0);
}

TEST(CannonBattery, FoldsOntoTheThreeNamedTypes) {
    const CannonSlots all = {1, 2, 3, 4, 5, 6, 7};
    // False adds up the slots that fold together, 2 + 3 = 5 and 4 + 5 + 6 + 7 = 22, while true
    // keeps the largest, 3 and 7.
    EXPECT_EQ(CannonBattery::CopyArray(all, false), (CannonSlots{1, 0, 5, 22}));
    EXPECT_EQ(CannonBattery::CopyArray(all, true), (CannonSlots{1, 0, 3, 7}));
    EXPECT_THROW((void)CannonBattery::CopyArray(CannonSlots{0, INT32_MAX, 1}, false), std::overflow_error);
}

TEST(CannonBattery, NeverMountsMoreThanItsCapacity) {
    CannonBattery battery{.equipped = {33}};
    // With 33 of 35 places taken, two of the five are mounted and three go to stock.
    battery.Add(CannonType::KalyonKiran, 5, 35);
    EXPECT_EQ(battery.equipped, (CannonSlots{33, 0, 0, 2}));
    EXPECT_FALSE(battery.Equip(CannonType::KalyonKiran, 3, 35));
    EXPECT_FALSE(battery.Unequip(CannonType::Pruva, -1));
    EXPECT_FALSE(battery.Discard(CannonType::KalyonKiran, 3));
    EXPECT_FALSE(battery.Upgrade(CannonType::Yagmaci));

    // The last slot is emptied first, then three leave the first slot, so stock becomes 3 + 2 = 5
    // and 0 + 3 = 3. This adds up only if the refused calls above changed nothing.
    battery.ClampEquipment(30);
    EXPECT_EQ(battery.equipped, (CannonSlots{30}));
    EXPECT_EQ(battery.inventory, (CannonSlots{3, 0, 0, 5}));
}

TEST(Broadside, SpecialShotFiresOneRoundACannonWhileItLasts) {
    using enum AmmunitionType;
    const std::tuple<AmmunitionType, int, AmmunitionType, int, int> cases[] = {
        {Iron, 100, Iron, 35, 35},
        {Iron, 3, Iron, 3, 3},
        {Healing, 0, Basic, 35, 0},
        {Basic, 9, Basic, 35, 0},
        {AmmunitionType{9}, 9, Basic, 35, 0},
    };
    for (const auto& [requested, stock, fired, cannons, used] : cases) {
        const BroadsideShot shot = BroadsideRules::Consume(requested, stock, 35);
        EXPECT_EQ(std::tie(shot.ammunition, shot.firedCannons, shot.roundsUsed), std::tie(fired, cannons, used));
    }
}

}
}
