/*
 * Checks how a ship loses, regains and reports health, from single blows to armour, burning and
 * repair. The player starts with 1000 points, and the tests compare exact remainders, so the
 * numbers depend on that start. Effects over time are checked just before and just after the
 * moment they are due. SynchronizeHealth sets a maximum and a share of it directly, while
 * TakeDamage goes through sides, armour and events.
 */
#include "ShipTest.h"
#include "combat/CombatStatusEffects.h"
#include "combat/ShipRepairController.h"

namespace Galeborne::Combat {
namespace {

class Health : public Testing::ShipTest {};

TEST_F(Health, AKillingBlowReportsWhatWasLeftAndKillsOnce) {
    Damageable& pirate = OtherShip(5, 40);
    std::vector<float> applied;
    int deaths = 0;
    pirate.Damaged.Subscribe([&](Damageable&, float amount) { applied.push_back(amount); });
    pirate.Killed.Subscribe([&](Damageable&, Damageable* killer) { deaths += killer == &health; });

    // Both ships are of the NPC faction, so the blow is refused and leaves the 40 points whole.
    EXPECT_FALSE(pirate.TakeDamage(10, &OtherShip(9))) << "its own side";
    EXPECT_TRUE(pirate.TakeDamage(10, nullptr));
    EXPECT_TRUE(pirate.TakeDamage(500, &health));
    EXPECT_FALSE(pirate.TakeDamage(500, &health));
    pirate.RestoreHealth(10);

    // The 500 are reported as 30, the health that was left after the first 10.
    EXPECT_EQ(applied, (std::vector{10.f, 30.f}));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(pirate.CurrentHealth(), 0);
}

TEST_F(Health, TheServersFiguresRaiseNoEvent) {
    health.Died.Subscribe([](Damageable&) { ADD_FAILURE(); });
    health.SynchronizeHealth(200, 0);
    EXPECT_TRUE(health.IsDead());
    // A maximum of 0 is raised to 1, as half of it comes out as 0.5.
    health.SynchronizeHealth(0, 0.5f);
    EXPECT_FALSE(health.IsDead());
    EXPECT_EQ(health.CurrentHealth(), 0.5f);
}

TEST_F(Health, TheLastCebeStillAbsorbsATenth) {
    market.RestoreAccountState({.cebe = 1, .cebeActive = true});
    health.TakeDamage(100, nullptr);
    EXPECT_EQ(market.LastMessage(), "Cebe tükendi.");
    health.TakeDamage(100, nullptr);
    // The last cebe takes 10 off the first blow and nothing off the second: 1000 - 90 - 100 = 810.
    EXPECT_FLOAT_EQ(health.CurrentHealth(), 810);
    EXPECT_FALSE(market.CebeActive());
}

TEST_F(Health, ABurnKeepsItsStrongestTickAndThenGoesOut) {
    auto& effects = ship.Add<CombatStatusEffects>();
    effects.Apply(SpecialProjectileEffect::Burn, 40, nullptr);
    // Weaker than the burn in progress, so it must not lower the tick.
    effects.Apply(SpecialProjectileEffect::Burn, 4, nullptr);
    RunFor(3.5);
    EXPECT_EQ(health.CurrentHealth(), 970);
    RunFor(1);
    EXPECT_FALSE(effects.IsBurning());
    // Cleared with the burn, so that the old strength does not linger after it.
    EXPECT_EQ(effects.BurnDamagePerTick(), 0);
}

TEST_F(Health, RepairWaitsForTheLockAndCannotBeHurried) {
    auto& repair = ship.Add<ShipRepairController>();
    RunFrame();
    health.TakeDamage(500, nullptr);
    RunFor(2);
    repair.ToggleNormalRepair();
    // This ends 4.8 seconds after the damage with nothing repaired; the first 20 points arrive by
    // 5.2 seconds.
    RunFor(2.8);
    EXPECT_EQ(health.CurrentHealth(), 500);
    RunFor(0.4);
    EXPECT_EQ(health.CurrentHealth(), 520);

    // Pressing again brings nothing early: the next 20 points come more than 4 and at most 5.2
    // seconds later.
    repair.ToggleNormalRepair();
    RunFor(4);
    EXPECT_EQ(health.CurrentHealth(), 520);
    RunFor(1.2);
    EXPECT_EQ(health.CurrentHealth(), 540);
}

TEST_F(Health, MovingFiringAndDamageEachEndARepair) {
    auto& repair = ship.Add<ShipRepairController>();
    const std::function<void()> interruptions[] = {
        [&] { ship.SetPosition(ship.Position() + Axis::Right); },
        [&] { guns.Fired.Raise(); },
        [&] { health.TakeDamage(1, nullptr); },
    };
    // A tenth of the health leaves plenty to repair, so no repair ends merely because the ship is
    // whole.
    health.SynchronizeHealth(1000, 0.1f);
    for (const auto& interrupt : interruptions) {
        repair.ToggleNormalRepair();
        RunFor(1);
        // Shows that the repair was running, without which the check after the interruption would
        // prove nothing.
        ASSERT_TRUE(repair.IsNormalRepairing());
        interrupt();
        RunFor(6);
        EXPECT_FALSE(repair.IsNormalRepairing());
    }
}

}
}
