/*
 * Plays scenarios of NPC ships, the dragon among them, on a running server with scripted captains.
 * A test either lets PopulateSeas fill the maps or launches one ship at a known distance from the
 * captains' common berth. It then checks both the server's own avatars and the messages that
 * reached each captain. Game time passes only as the test runs frames, so the order of damage,
 * waiting and checking decides what is seen.
 */
#include "engine/io/Files.h"
#include "engine/net/Server.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "support/ServerScenario.h"
#include "world/IslandWorldSystem.h"
#include "world/rules/NpcBalance.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;
using World::NpcArchetype;

/// Open water on every map.
constexpr float Berth = -165;

class NpcWorld : public Testing::ServerScenario {
protected:
    // Captains moored on one map lie on the very same spot, so a distance given to Launch holds
    // for each of them.
    ScriptedCaptain& Moor(const std::string& name, const std::string& map = "1/1") {
        return Join(name, {.map = map, .x = Berth, .z = Berth});
    }

    // The distance is added to x alone, so it is also the flat distance to the berth: 40 puts the
    // ship at x = -125, z = -165. The map is fixed at 1/1, the default of Moor.
    static NetworkNpcAvatar& Launch(NpcArchetype kind, float distance) {
        auto& npc = *Scene::Instantiate(NetworkNpcProtocol::Template)->Get<NetworkNpcAvatar>();
        // Comes before Spawn, so the ship already has its map, kind and place when the server
        // takes it up.
        npc.Configure("1/1", "Test", kind, {Berth + distance, 0.52f, Berth});
        Net::Server::Spawn(npc);
        return npc;
    }

    // Leaves the dragon out, since it can lie on one of these maps and would upset the exact
    // counts.
    static std::vector<NetworkNpcAvatar*> ShipsOn(std::string_view map) {
        auto ships = Scene::All<NetworkNpcAvatar>();
        std::erase_if(ships, [map](const NetworkNpcAvatar* ship) { return ship->MapId() != map || ship->IsDragon(); });
        return ships;
    }

    // Searches afresh on each call and gives null when there is no dragon, so a test can ask again
    // after a kill or a restart.
    static NetworkNpcAvatar* Dragon() {
        const auto ships = Scene::All<NetworkNpcAvatar>();
        const auto found = std::ranges::find_if(ships, &NetworkNpcAvatar::IsDragon);
        return found == ships.end() ? nullptr : *found;
    }
};

TEST_F(NpcWorld, ARegionHasShipsForItsCaptainsOnlyAndForAMinuteAfterThem) {
    ScriptedCaptain& rauf = Join("Rauf", {.map = "3/2"});
    const ScriptedCaptain& piri = Join("Piri", {.map = "5/1"});
    PopulateSeas();
    RunFor(20);
    EXPECT_EQ(rauf.npcs.size(), 32u);
    EXPECT_EQ(piri.npcs.size(), 48u);
    EXPECT_EQ(rauf.captains.size(), 1u);
    EXPECT_EQ(rauf.Count<RpcShowNpcBroadside>(), 0);
    for (const auto* ship : ShipsOn("5/1"))
        EXPECT_FALSE(World::IslandWorldSystem::IsBlocked(ship->Owner().Position(), "5/1", 0));

    rauf.Disconnect();
    // The ships outlive their last captain by a minute: at 55 seconds all 32 are still there, and
    // at 55 + 8 = 63 they are gone. Map 5/1 keeps its 48 because Piri has stayed.
    RunFor(55);
    EXPECT_EQ(ShipsOn("3/2").size(), 32u);
    RunFor(8);
    EXPECT_TRUE(ShipsOn("3/2").empty());
    EXPECT_EQ(ShipsOn("5/1").size(), 48u);
}

TEST_F(NpcWorld, NoPatrolEndsForGoodUnderAShore) {
    Moor("Piri", "5/1");
    PopulateSeas();
    // Long enough for patrols to have met the shores. Piri has to stay moored throughout, as a
    // region without captains loses its ships and the pointers kept below would dangle.
    RunFor(400);
    std::map<const NetworkNpcAvatar*, Vec3> before;
    for (const auto* ship : ShipsOn("5/1")) before[ship] = ship->Owner().Position();
    RunFor(10);
    // Compares exact positions, so a ship that has not moved at all in ten seconds fails.
    for (const auto& [ship, position] : before) EXPECT_NE(ship->Owner().Position(), position);
}

TEST_F(NpcWorld, ASinkingPaysThoseWithThreePercentAndTheShipReturnsAsNew) {
    NetworkPlayerAvatar& rauf = ShipOf(Moor("Rauf"));
    NetworkPlayerAvatar& piri = ShipOf(Moor("Piri"));
    NetworkPlayerAvatar& turgut = ShipOf(Moor("Turgut"));
    NetworkPlayerAvatar& elsewhere = ShipOf(Moor("Hizir", "1/2"));
    NetworkNpcAvatar& pirate = Launch(NpcArchetype::Pirate, 40);
    const float health = pirate.Synchronised().maximumHealth;
    const std::string life = pirate.LifeOperationId();

    // Hizir lies on map 1/2, so this blow, which equals the full health, must count for nothing.
    // Otherwise the ship would be sunk before the others fire.
    pirate.ServerTakeDamage(health, &elsewhere);
    // With 2.9 percent, Turgut stays just under the three percent that earn a share.
    pirate.ServerTakeDamage(health * 0.029f, &turgut);
    pirate.ServerTakeDamage(health * 0.9f, &piri);
    EXPECT_TRUE(pirate.TryBeginBoarding());
    EXPECT_FALSE(pirate.TryBeginBoarding());
    pirate.FinishBoarding(true);
    pirate.ServerTakeDamage(health * 100, &rauf);
    // Damage counts only up to the health that was left: 1 - 0.029 - 0.9 = 0.071, however large
    // the last blow.
    EXPECT_NEAR(pirate.ContributionOf(rauf.NetworkId()), 0.071f, 1e-4f);
    RunFor(1);
    const int reward = World::NpcBalance::GoldReward(NpcArchetype::Pirate, 1, 1);
    // Two captains qualify and share equally, whatever part each had in the sinking. Integer
    // division leaves the odd coin to Rauf: a reward of 101 would give 50 and 51.
    EXPECT_EQ(Gold("Piri"), reward / 2);
    EXPECT_EQ(Gold("Rauf"), reward - reward / 2);
    EXPECT_EQ(Gold("Turgut"), 0);

    ASSERT_TRUE(RunUntil([&] { return !pirate.IsSunk(); }, 5));
    EXPECT_EQ(pirate.NormalizedHealth(), 1);
    EXPECT_FALSE(pirate.IsBoarded());
    // Each life has its own operation id, so the next sinking is not taken for this one.
    EXPECT_NE(pirate.LifeOperationId(), life);
    EXPECT_EQ(pirate.ContributionOf(piri.NetworkId()), 0);
}

TEST_F(NpcWorld, AProvokedShipClosesInAndFiresUntilItForgetsTheCaptain) {
    ScriptedCaptain& rauf = Moor("Rauf");
    NetworkNpcAvatar& pirate = Launch(NpcArchetype::Pirate, 20);
    pirate.ServerTakeDamage(1, &ShipOf(rauf));
    ASSERT_TRUE(RunUntil([&] { return rauf.Count<RpcShowNpcBroadside>() == 2; }));
    // The ship was launched 20 away and has come in to about 11, where it fights.
    EXPECT_NEAR(Math::FlatDistance(pirate.Owner().Position(), rauf.Position()), 11, 0.3f);
    EXPECT_LT(rauf.State().normalizedHealth, 1);

    pirate.ForgetPlayer(rauf.ShipId(), 20);
    // The count must still be two after 25 seconds, so the ship does not take up the fight again
    // by itself.
    RunFor(25);
    EXPECT_EQ(rauf.Count<RpcShowNpcBroadside>(), 2);
}

TEST_F(NpcWorld, ACaptainWhoFleesAFightByDisconnectingLeavesHisShipAtSea) {
    ScriptedCaptain& rauf = Moor("Rauf");
    const Net::NetId ship = rauf.ShipId();
    NetworkNpcAvatar& pirate = Launch(NpcArchetype::Trader, 8);
    pirate.ServerTakeDamage(1, &ShipOf(rauf));
    RunFor(1);
    rauf.Disconnect();
    // Ten seconds after the loss the ship must still be there, as the same id on return shows.
    // After the second disconnection, 21 seconds are enough for it to be gone.
    RunFor(10);

    ScriptedCaptain& returned = Rejoin("Rauf");
    EXPECT_EQ(returned.ShipId(), ship);
    returned.Disconnect();
    RunFor(21);
    EXPECT_FALSE(Net::Server::Find(ship));
}

TEST_F(NpcWorld, EveryThirdSalvoOfAnAdmiralIsAnnounced) {
    ScriptedCaptain& rauf = Moor("Rauf");
    Launch(NpcArchetype::Admiral, 8).ServerTakeDamage(1, &ShipOf(rauf));
    ASSERT_TRUE(RunUntil([&] { return rauf.State().admiralAnnouncement == "AMİRAL • YANICI AĞIR BORDA"; }));
    // The warning precedes the third salvo by more than one second and at most one and a half:
    // after one second there are still two broadsides, and half a second later the latest carries
    // ammunition 2.
    RunFor(1);
    EXPECT_EQ(rauf.Count<RpcShowNpcBroadside>(), 2);
    RunFor(0.5);
    EXPECT_EQ(rauf.Last<RpcShowNpcBroadside>().ammunition, 2);
}

TEST_F(NpcWorld, TheDragonTakesItsWoundersInTurnAndItsTwentiethHitKills) {
    ScriptedCaptain& rauf = Moor("Rauf");
    ScriptedCaptain& piri = Moor("Piri");
    Moor("Bystander");
    NetworkNpcAvatar& dragon = Launch(NpcArchetype::Pirate, 9);
    // A dragon with a pirate's bite, so that the two live to see the twentieth.
    const_cast<NetworkNpcProtocol::State&>(dragon.Synchronised()).archetype =
        static_cast<int32_t>(NpcArchetype::Dragon);
    // Piri wounds the dragon first, yet the first flame goes to Rauf and the two then alternate.
    // The bystander, who never fired, is never a victim.
    dragon.ServerTakeDamage(1, &ShipOf(piri));
    dragon.ServerTakeDamage(1, &ShipOf(rauf));

    ASSERT_TRUE(RunUntil([&] { return rauf.Count<RpcShowDragonFlame>() == 20; }, 200));
    const auto flames = rauf.All<RpcShowDragonFlame>();
    for (size_t hit = 0; hit < flames.size(); ++hit) {
        // Indices start at 0, so the twentieth flame is 19. That is odd and falls on Piri, who is
        // the one found sunk below.
        EXPECT_EQ(flames[hit].victimNetId, hit % 2 == 0 ? rauf.ShipId() : piri.ShipId()) << hit;
        EXPECT_EQ(flames[hit].heavy, hit == 19) << hit;
    }
    RunFor(1);
    EXPECT_TRUE(ShipOf(piri).IsSunk());
    // Being sunk does not cost Piri the share already earned.
    EXPECT_GT(dragon.ContributionOf(piri.ShipId()), 0);
}

TEST_F(NpcWorld, ADefeatedDragonStaysAwayAcrossARestartUntilTheNextWindow) {
    PopulateSeas();
    RunFor(1);
    ASSERT_TRUE(Dragon());
    // Rauf has to be on the dragon's own map for his damage to count.
    ScriptedCaptain& rauf = Moor("Rauf", Dragon()->MapId());
    Dragon()->ServerTakeDamage(1e12f, &ShipOf(rauf));
    RunFor(1);
    EXPECT_FALSE(Dragon());
    EXPECT_GT(Gold("Rauf"), 0);
    rauf.Disconnect();

    // Fetched before the manager is destroyed, because the new manager goes on the same entity.
    // Nothing the old one held in memory survives, so the new one can know of the defeat only from
    // what was stored.
    Entity& network = NetworkNpcWorldManager::Instance()->Owner();
    NetworkNpcWorldManager::Instance()->Destroy();
    network.Add<NetworkNpcWorldManager>().SetNpcTemplate(std::string(NetworkNpcProtocol::Template));
    RunFor(3);
    EXPECT_FALSE(Dragon());
    // One frame of 7200 seconds jumps two hours ahead into the next window, without playing the
    // time between.
    RunFrame(7200);
    RunFor(3);
    EXPECT_TRUE(Dragon());
}

}
}
