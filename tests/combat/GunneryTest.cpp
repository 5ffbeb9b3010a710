/*
 * Exercises the player's guns, their projectiles, the rewards for sinking ships and boarding, on a
 * scene that is stepped by hand. The fixture counts broadsides through the Fired event, and each
 * test places its targets along the x axis, then lets time run before it looks at the result.
 * Damage is credited to whoever is passed as the attacker, which is why several tests name the
 * player's health, another ship or nobody. Some expectations compare the Turkish status texts in
 * full, so a change of wording fails them.
 */
#include "ShipTest.h"
#include "combat/AdmiralLootChest.h"
#include "combat/BoardingController.h"
#include "combat/BoardingTarget.h"
#include "combat/CannonProjectile.h"
#include "combat/CombatReward.h"
#include "world/NpcShipController.h"

namespace Galeborne::Combat {
namespace {

class Gunnery : public Testing::ShipTest {
protected:
    Gunnery() {
        guns.Fired.Subscribe([this] { ++broadsides; });
    }

    // The target is set first, so the attack starts with something to aim at.
    void Attack(Damageable& target) {
        guns.SetTarget(&target);
        guns.StartAttack();
    }

    /// A ship of the local fleet that lies still.
    static Damageable& LocalNpc(World::NpcArchetype archetype, float distance) {
        Damageable& npc = OtherShip(distance);
        auto& controller = npc.Owner().Add<World::NpcShipController>();
        controller.ConfigureArchetype(archetype, 1);
        controller.SetEnabled(false);
        // A round 1000 makes one percent ten points, which the boarding and loot tests count on.
        npc.Configure(1000, CombatFaction::Npc);
        npc.Owner().Ensure<BoardingTarget>();
        return npc;
    }

    int broadsides = 0;
};

TEST_F(Gunnery, FiresWithinRangeOncePerReload) {
    // Just past the reach of 13, which the ship's move to exactly 13 shows to be inclusive.
    Damageable& pirate = OtherShip(13.01f);
    Attack(pirate);
    RunFor(1);
    EXPECT_EQ(broadsides, 0);
    EXPECT_EQ(guns.CombatStatus(), "MENZİL DIŞINDA");

    // A negative x is to port, hence the side reported below.
    pirate.Owner().SetPosition({-13, 0, 0});
    RunFor(6);
    // If the first broadside goes off at once, three in six seconds put the reload above two
    // seconds and at no more than about three.
    EXPECT_EQ(broadsides, 3);
    EXPECT_EQ(guns.LastBroadside(), "ISKELE");
    EXPECT_TRUE(pirate.IsDamaged());
}

TEST_F(Gunnery, SpendsSpecialShotAndPowderThenFallsBackToBasic) {
    // Ten iron balls and one powder last for a single broadside.
    market.RestoreAccountState({.iron = 10, .powder = 1, .gunpowderActive = true, .ammunition = AmmunitionType::Iron});
    Damageable& pirate = OtherShip(5);
    Attack(pirate);
    RunFor(1);
    EXPECT_EQ(market.IronCannonballs(), 0);
    EXPECT_FALSE(market.GunpowderActive());
    // An upper bound and not an exact figure: the product is 2124.375, and misses or weaker hits
    // may leave the damage below it.
    EXPECT_LE(pirate.MaximumHealth() - pirate.CurrentHealth(), 10 * 100 * 1.25f * 1.1f * 1.03f * 1.5f);
    RunFor(2.5);
    EXPECT_EQ(market.SelectedAmmunition(), AmmunitionType::Basic);
}

TEST_F(Gunnery, ALostTargetCeasesFire) {
    // Sunk, out of reach and destroyed. The last leaves the reference to the ship dangling, so the
    // loop does not touch it after the loss.
    const std::function<void(Damageable&)> losses[] = {
        [](Damageable& target) { target.SynchronizeHealth(1, 0); },
        [](Damageable& target) { target.Owner().SetPosition({56, 0, 0}); },
        [](Damageable& target) { target.Owner().Destroy(); },
    };
    for (const auto& lose : losses) {
        // At 20 the pirate is too far to be fired on, yet the attack counts as active, so only the
        // loss can end it.
        Damageable& pirate = OtherShip(20);
        Attack(pirate);
        ASSERT_TRUE(guns.AttackActive());
        lose(pirate);
        RunFor(0.2);
        EXPECT_FALSE(guns.CurrentTarget());
        EXPECT_FALSE(guns.AttackActive());
    }
}

TEST_F(Gunnery, ASunkShipDoesNotFire) {
    Attack(OtherShip(5));
    health.SynchronizeHealth(1000, 0);
    RunFor(1);
    EXPECT_EQ(broadsides, 0);
}

TEST_F(Gunnery, HealingShotIsForDamagedFriendsOnly) {
    market.RestoreAccountState({.healing = 100, .ammunition = AmmunitionType::Healing});
    Damageable& ally = OtherShip(5, 100'000, CombatFaction::Player);
    // An enemy is refused, and so is the ally as long as its health is full.
    EXPECT_FALSE(guns.CanTarget(OtherShip(5)));
    EXPECT_FALSE(guns.CanTarget(ally));

    ally.SynchronizeHealth(100'000, 0.5f);
    Attack(ally);
    RunFor(1);
    EXPECT_GT(ally.CurrentHealth(), 50'000);
    // The first number is the shots and the second the hits, shown the other way round as 12/35;
    // the healing is rounded and grouped with a dot.
    guns.SetAuthoritativeSalvoResult(35, 12, 1950.4f, true);
    EXPECT_EQ(guns.LastSalvoResult(), "12/35 İSABET  •  1.950 ŞİFA");
}

TEST_F(Gunnery, ACannonballArcsToItsTargetAndOutlivesItsShooter) {
    Damageable& pirate = OtherShip(9);
    Damageable& shooter = OtherShip(0, 1, CombatFaction::Player);
    const Handle ball = &CannonProjectile::Spawn("Ball", {});
    ball->Launch(&shooter, &pirate, 100);
    // Gone before the ball lands, so the hit must not need a living shooter.
    shooter.Owner().Destroy();
    // The first frame stops in mid-flight, where the ball is at its height. The second carries it
    // past the end, and the handle turns false because the ball is gone.
    RunFrame(0.25);
    EXPECT_NEAR(ball->Owner().Position().y, 0.25f + 1.7f, 0.01f);
    RunFrame(0.26);
    EXPECT_FALSE(ball);
    EXPECT_EQ(pirate.CurrentHealth(), 99'900);
}

TEST_F(Gunnery, TheSceneMaySupplyTheRingAndTheLookOfTheShot) {
    Entity& ring = Scene::Create("Ring");
    Entity& look = Scene::Create("Shot");
    // The child shows later that the shot copies the whole template and not just its root.
    Scene::Create("Trail", &look);
    // The template is switched off, yet shots still have to come out of it.
    look.SetActive(false);
    guns.targetIndicator = &ring;
    guns.cannonballTemplate = &look;
    guns.cannonsPerBroadside = 2;
    RunFrame();
    EXPECT_FALSE(ring.IsActive());

    Attack(OtherShip(9));
    RunFrame();
    EXPECT_EQ(ring.Position(), Vec3(9, 0.08f, 0));
    const auto balls = Scene::All<CannonProjectile>();
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_TRUE(balls.front()->Owner().FindChild("Trail"));
}

TEST_F(Gunnery, ASinkingPaysOnlyForThreePercentOfTheDamage) {
    // On the player's side, since a ship refuses damage from its own faction.
    Damageable& stranger = OtherShip(9, 1, CombatFaction::Player);
    // Three percent of 1000 is 30, so 29 earns nothing and 30 the full reward, though the stranger
    // strikes the last blow both times. The wallet is shared by both rounds, so the unpaid case
    // has to come first.
    for (const auto& [ownDamage, gold] : {std::pair{29.f, 0}, {30.f, 35}}) {
        Damageable& pirate = OtherShip(5, 1000);
        pirate.Owner().Add<CombatReward>();
        pirate.TakeDamage(ownDamage, &health);
        pirate.TakeDamage(1000, &stranger);
        EXPECT_EQ(wallet.Gold(), gold);
    }
}

TEST_F(Gunnery, AnAdmiralLeavesLootAndAChestThatPaysOnApproach) {
    LocalNpc(World::NpcArchetype::Admiral, 12).TakeDamage(1000, &health);
    RunFor(1);
    EXPECT_EQ(market.IronCannonballs(), 30);
    EXPECT_TRUE(hold.LastLoot().ends_with(":  +30 demir  +11 zincir  +3 barut  +3 cebe  +3 inci"));

    // Sailing nearer sets off the chest, which adds 90 iron to the 30 that the sinking paid at
    // once.
    ship.SetPosition({3, 0, 0});
    RunFor(1);
    EXPECT_EQ(market.IronCannonballs(), 120);
    EXPECT_EQ(battery.Stored(CannonType::Yagmaci), 1);
    EXPECT_FALSE(Scene::First<AdmiralLootChest>());
}

// Each attempt meets the next condition in the order in which the controller checks them, so the
// steps cannot be swapped. Health falls from 1000 to 250, still over a fifth, then to 200, which
// is low enough. Only then does distance matter, and last the player's own share.
TEST_F(Gunnery, BoardingNeedsAWeakenedShipAlongsideAndPaysOnce) {
    auto& boarding = ship.Add<BoardingController>();
    const auto attempt = [&] {
        boarding.TryStartBoarding();
        return boarding.Status();
    };
    Damageable& trader = LocalNpc(World::NpcArchetype::Trader, 5);
    EXPECT_EQ(attempt(), "Yalnızca NPC gemileri ele geçirilebilir.");
    guns.SetTarget(&trader);
    trader.TakeDamage(750, nullptr);
    EXPECT_EQ(attempt(), "Hedefin canını %20 altına düşür.");
    trader.TakeDamage(50, nullptr);
    EXPECT_EQ(attempt(), "Ele geçirmek için hedefe yaklaş.");
    ship.SetPosition({1, 0, 0});
    EXPECT_EQ(attempt(), "Hedefe en az %5 hasar vermelisin.");
    // The 800 dealt so far belong to nobody; these 50 are the five percent that the player must
    // deal.
    trader.TakeDamage(50, &health);

    EXPECT_TRUE(boarding.IsReady());
    EXPECT_EQ(attempt(), "BAŞARILI: +25 altın, 1 korsan kaybı.");
    EXPECT_EQ(hold.Cargo(), 1);
    EXPECT_EQ(crew.BoardingLog().size(), 1U);
    RunFor(0.5);
    EXPECT_EQ(attempt(), "Ele geçirme 15 sn sonra hazır.");
    // Outlasts the wait, so what refuses the last attempt is the ship's spent cargo and not the
    // time.
    RunFor(15);
    EXPECT_EQ(attempt(), "Bu geminin yükü daha önce ele geçirildi.");
}

}
}
