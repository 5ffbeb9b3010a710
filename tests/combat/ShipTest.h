/*
 * Gives the combat tests a player's ship with the usual components and a way to place other ships
 * around it. The references point into the entity and are filled in the order of their
 * declaration, so the ship has to stay first. Constructors of derived fixtures run after all of it
 * is in place and may use any of these members.
 */
#pragma once

#include "combat/CannonBatterySystem.h"
#include "combat/CrewSystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "support/EngineTest.h"

namespace Galeborne::Testing {

/// A new captain's ship at the origin, with nobody signed in.
class ShipTest : public EngineTest {
protected:
    // A small round maximum, so that tests can state the remaining health exactly.
    ShipTest() { health.Configure(1000, Combat::CombatFaction::Player); }

    /// To starboard.
    static Combat::Damageable& OtherShip(float distance, float maximumHealth = 100'000,
                                         Combat::CombatFaction faction = Combat::CombatFaction::Npc) {
        // Each call adds another ship to the scene, which outlives the call; distances count from
        // the origin, even after the player's ship has moved.
        Entity& other = Scene::Create("Other ship");
        other.SetPosition({distance, 0, 0});
        auto& otherHealth = other.Add<Combat::Damageable>();
        otherHealth.Configure(maximumHealth, faction);
        return otherHealth;
    }

    Entity& ship = Scene::Create("PlayerShip");
    Combat::Damageable& health = ship.Add<Combat::Damageable>();
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    Combat::CannonBatterySystem& battery = ship.Add<Combat::CannonBatterySystem>();
    Combat::ShipCombatController& guns = ship.Add<Combat::ShipCombatController>();
    Combat::MarketSystem& market = ship.Add<Combat::MarketSystem>();
    Combat::ShipInventory& hold = ship.Add<Combat::ShipInventory>();
    Combat::CrewSystem& crew = ship.Add<Combat::CrewSystem>();
};

}
