/*
 * Runs the local game as the developer mode sets it up, with NPC ships that sail, fight, pay and
 * come back without a server. NpcWorldManager fills the map and spawns extra ships for a test,
 * NpcShipController decides when one fires or flees, and the player's ship brings the guns, the
 * wallet and the developer panel that records a fight. The tests mostly let time run until
 * something happens, as the moment of a shot is not fixed.
 */
#include "app/DeveloperScene.h"
#include "combat/CannonBatterySystem.h"
#include "combat/CannonProjectile.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "engine/text/Text.h"
#include "presentation/DeveloperTestHud.h"
#include "support/EngineTest.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"
#include "world/rules/NpcBalance.h"

namespace Galeborne::World {
namespace {

using Combat::Damageable;

/// The scene that "-dev" builds, before any connection.
class LocalFleet : public Testing::EngineTest {
protected:
    LocalFleet() {
        // A hull this large outlasts the fights, so the player sinks only where a test wants it.
        health.Configure(1e7f, Combat::CombatFaction::Player);
        ship.SetPosition({0, 0.52f, 0});
        ship.Add<Combat::MarketSystem>();
        ship.Ensure<Combat::CannonBatterySystem>();
        App::AddDeveloperTools(ship);
        // The fleet appears while this time runs, so the tests find it already at sea.
        RunFor(0.5);
    }

    // The manager chooses where the ship appears, so the player is moved to it, 6 units off along
    // x. The reference stays good only as long as the ship exists.
    NpcShipController& SpawnAlongside(NpcArchetype kind) {
        NpcShipController& npc = *NpcWorldManager::Instance()->SpawnForTest(kind);
        ship.SetPosition(npc.Owner().Position() + Vec3(6, 0, 0));
        RunFor(0.5);
        return npc;
    }

    static std::ptrdiff_t Count(NpcArchetype kind) {
        return std::ranges::count(Scene::All<NpcShipController>(), kind, &NpcShipController::Archetype);
    }

    MapWorldManager& maps = Scene::Create("MapWorldSystem").Add<MapWorldManager>();
    Entity& ship = Scene::Create("PlayerShip");
    Damageable& health = ship.Add<Damageable>();
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    Combat::ShipCombatController& guns = ship.Add<Combat::ShipCombatController>();
};

TEST_F(LocalFleet, TakesTheMixAndStrengthOfEachMap) {
    EXPECT_EQ(Scene::All<NpcShipController>().size(), 25u);
    EXPECT_EQ(Count(NpcArchetype::Pirate), 13);
    // An admiral added by hand shows that a change of map clears the old ships away and does not
    // just add the new mix.
    NpcWorldManager::Instance()->SpawnForTest(NpcArchetype::Admiral);

    maps.RestoreAccountMap(2, 3);
    RunFrame();
    EXPECT_EQ(Count(NpcArchetype::Pirate), 10);
    EXPECT_EQ(Count(NpcArchetype::Guard), 7);
    EXPECT_EQ(Count(NpcArchetype::Admiral), 0);
    EXPECT_EQ(Scene::First<NpcShipController>()->Owner().Get<Damageable>()->MaximumHealth(),
              NpcBalance::Health(NpcArchetype::Pirate, 2, 3));
}

TEST_F(LocalFleet, ASafePointKeepsClearOfLivingShipsOnly) {
    // The player is moved far from the fleet, so that his ship alone decides. At 19 units a point
    // is too near and at 20 it is free.
    ship.SetPosition({500, 0, 0});
    EXPECT_FALSE(NpcWorldManager::Instance()->IsSafe({519, 0, 0}));
    EXPECT_TRUE(NpcWorldManager::Instance()->IsSafe({520, 0, 0}));
    // More than the whole hull of 1e7, so the ship sinks and no longer counts.
    health.TakeDamage(1e8f, nullptr);
    EXPECT_TRUE(NpcWorldManager::Instance()->IsSafe({519, 0, 0}));
}

TEST_F(LocalFleet, AShipFiresOnlyOnceProvokedAndReturnsAfterSinking) {
    NpcShipController& pirate = SpawnAlongside(NpcArchetype::Pirate);
    // Without this a spawned ship is gone after sinking, as the trader in the last test is. With
    // it the same ship returns, so the references stay usable.
    pirate.SetRespawnEnabled(true);
    Damageable& hull = *pirate.Owner().Get<Damageable>();
    RunFor(1);
    EXPECT_EQ(pirate.CurrentState(), "Tarafsız");
    EXPECT_FALSE(health.IsDamaged());

    // The attacker is passed along, and a single point of damage is enough to provoke. Losing
    // another 80 percent then turns the fight into flight.
    hull.TakeDamage(1, &health);
    EXPECT_TRUE(RunUntil([&] { return health.IsDamaged(); }));
    hull.TakeDamage(hull.MaximumHealth() * 0.8f, &health);
    RunFrame();
    EXPECT_EQ(pirate.CurrentState(), "Kaçıyor");

    hull.TakeDamage(hull.MaximumHealth(), &health);
    // After the five seconds the hull is whole again and the quarrel forgotten.
    RunFor(5.2);
    EXPECT_FALSE(hull.IsDamaged());
    EXPECT_FALSE(pirate.IsProvoked());
}

TEST_F(LocalFleet, AnAdmiralWarnsBeforeHisSpecialSalvo) {
    NpcShipController& admiral = SpawnAlongside(NpcArchetype::Admiral);
    // Read before the damage, because with a quarter of the hull left the admiral fires faster, at
    // 0.68 of this interval.
    const float calmInterval = admiral.CurrentFireInterval();
    Damageable& hull = *admiral.Owner().Get<Damageable>();
    hull.TakeDamage(hull.MaximumHealth() * 0.75f, &health);

    ASSERT_TRUE(RunUntil([&] { return admiral.Owner().FindChild("AdmiralAttackWarning") != nullptr; }));
    EXPECT_FLOAT_EQ(admiral.CurrentFireInterval(), calmInterval * 0.68f);
    // The salvo leaves as the warning ends, within 1.6 seconds. All projectiles in the scene are
    // counted, so the eight also mean that no ordinary shot is in the air.
    ASSERT_TRUE(RunUntil([&] { return !admiral.Owner().FindChild("AdmiralAttackWarning"); }, 1.6));
    EXPECT_EQ(Scene::All<Combat::CannonProjectile>().size(), 8u);
}

TEST_F(LocalFleet, TheDeveloperPanelMeasuresAFightWithASpawnedShip) {
    // A Handle and not a reference, because the ship is removed at the end and the handle then
    // turns empty.
    const Handle trader = &SpawnAlongside(NpcArchetype::Trader);
    const std::string name = trader->RoleName();
    guns.SetTarget(trader->Owner().Get<Damageable>());
    guns.StartAttack();
    ASSERT_TRUE(RunUntil(
        [&] {
            // The trader sails on during the fight, so the player is put beside it again at each
            // check to stay in range.
            ship.SetPosition(trader->Owner().Position() + Vec3(6, 0, 0));
            return trader->IsSunk();
        },
        300));

    const auto& history = ship.Get<Presentation::DeveloperTestHud>()->CombatHistory();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_TRUE(history.front().starts_with(name + " • TTK ")) << history.front();
    EXPECT_GT(wallet.Gold(), 0);
    // The wallet held nothing before, so all its gold is the reward. It is formatted with the
    // process culture to get the same digit grouping as the panel.
    EXPECT_NE(history.front().find("+" + Text::Number(wallet.Gold(), "N0", Text::Culture::Process) + " altın"),
              std::string::npos)
        << history.front();
    RunFor(5.2);
    EXPECT_FALSE(trader);
}

}
}
