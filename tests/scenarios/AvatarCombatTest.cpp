/*
 * Plays scripted captains against a running game server and backend, sending the commands a client
 * would send and checking the messages, ship states and stored values that come back. A test joins
 * captains at chosen berths, sends commands, lets time pass and then counts or inspects what was
 * received. Several cases hold back or replace a backend answer to see what happens when a target,
 * a connection or a reload changes in the meantime. Commands need time between them, so the waits
 * are part of the scenario.
 */
#include "combat/rules/CombatTypes.h"
#include "engine/core/Scene.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/avatar/rules/SalvoRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "support/ServerScenario.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/NpcArchetype.h"

namespace Galeborne::Online {
namespace {

using Testing::Berth;
using Testing::ScriptedCaptain;
using World::FleetTowerState;

constexpr int Basic = static_cast<int>(Combat::AmmunitionType::Basic);
constexpr int Healing = static_cast<int>(Combat::AmmunitionType::Healing);

/// Open water on every map.
Berth Corner(std::string map, float offset = 0, bool veteran = true) {
    // The offset moves the berth along x alone, so captains at Corner(map) and Corner(map, 13) lie
    // 13 units apart.
    return {std::move(map), 160 + offset, 174, veteran};
}

class AvatarCombat : public Testing::ServerScenario {
protected:
    void Hurt(const ScriptedCaptain& captain, float amount) {
        // Damage without an attacker. The last argument false leaves a respawned ship's protection
        // in force; the duel test passes true to get past it.
        Await(ShipOf(captain).ServerTakeDamage(amount, nullptr, nullptr, false));
    }

    /// Every captain that joins from now on belongs to this fleet.
    void SailUnder(const std::string& fleetId) {
        // The fleet id is captured by value because the interceptor outlives this call. It
        // replaces an interceptor set earlier, and requests for other addresses go on to the
        // backend.
        backend.interceptor = [=](const Http::Request& request) -> std::optional<Http::Response> {
            if (!Text::Contains(request.url, "/server/fleets/")) return std::nullopt;
            return Http::Response{.status = 200,
                                  .body = R"({"active":true,"name":"Filo","tag":"FL","fleetId":")" + fleetId + "\"}"};
        };
    }
};

TEST_F(AvatarCombat, SinkingAPiratePaysWhatTheReplySays) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("1/1", 0, false));
    const Net::NetId pirate = MoorPirate(rauf).NetworkId();
    // Fires every 3 seconds until a reward arrives. The limit of 60 ends the test if the pirate
    // never sinks.
    for (int shot = 0; shot < 60 && rauf.Count<TargetGrantNpcReward>() == 0; ++shot) {
        rauf.Send(CmdRequestNpcBroadside{pirate, Basic, shot == 0});
        RunFor(3);
    }
    const auto reward = rauf.Last<TargetGrantNpcReward>();
    EXPECT_TRUE(reward.finalBlow && rauf.npcs.at(pirate).sunk);
    EXPECT_GT(reward.gold, 0);
    // The gold announced in the reply must equal what the backend holds, so the two cannot drift
    // apart after a kill.
    EXPECT_EQ(reward.wallet.gold, Gold("Rauf"));
    EXPECT_EQ(reward.totals.powder, 24);
    EXPECT_EQ(reward.daily.dailyPirates, 1);
    EXPECT_EQ(rauf.Count<TargetQueueDamageIcon>(), 1);
}

TEST_F(AvatarCombat, NoBroadsideFiredAtTheReloadIsLostAndNoneComesFaster) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("9/1"));
    NetworkNpcAvatar& target = MoorPirate(rauf, World::NpcArchetype::Dragon);
    // The expected reload comes from the captain's own server inventory, so the test follows his
    // equipment rather than a fixed number.
    const double reload =
        SalvoRules::Reload(Await(HttpEconomyAuthority::GetServerInventoryAsync(PlayerId("Rauf"))).value(), 2.8f);
    network->Conditions = {.delay = 0.04, .jitter = 0.015};

    // The captain's trigger has a finer clock than the server's frames.
    const auto fire = [&](int shots, double interval) {
        rauf.ForgetReceived();
        const double start = Clock::PreciseUnscaledTime();
        for (int shot = 0; shot < shots; RunFrame())
            if (Clock::PreciseUnscaledTime() >= start + shot * interval + Random::Float(0, 0.03f)) {
                rauf.Send(CmdRequestNpcBroadside{target.NetworkId(), Basic, false});
                ++shot;
            }
        // Gives the delayed replies time to arrive before they are counted.
        RunFor(4);
        return rauf.Count<TargetBroadsideResult>();
    };
    EXPECT_EQ(fire(200, reload), 200);
    // Firing 400 times every 0.22 seconds takes 88 seconds, in which 88 / reload broadsides fit.
    // The extra one is the first, which has no reload to wait for.
    EXPECT_LE(fire(400, 0.22), 400 * 0.22 / reload + 1);
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

TEST_F(AvatarCombat, TheProtectionsGoByWhatWasReallyFired) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("1/1"));
    const ScriptedCaptain& friendly = Join("Dost", Corner("1/1", 13));
    // Leaves 5000 of 25,000 hull points, the base for the healing sum further down.
    Hurt(friendly, 20000);
    Do(rauf, CmdRequestBroadside{friendly.ShipId(), Basic, false});
    EXPECT_EQ(rauf.Last<TargetMapChangeNotice>().reason, "Güvenli bölgede PvP kapalıdır.");

    // Healing a friend is not stopped by the safe zone, but without stock it ends in a consumables
    // update and no broadside.
    Do(rauf, CmdRequestBroadside{friendly.ShipId(), Healing, false});
    RunFor(3);
    EXPECT_EQ(rauf.Count<TargetSyncConsumables>(), 1);
    EXPECT_EQ(rauf.Count<TargetBroadsideResult>(), 0);

    backend.Operate({"grant", "Rauf", "healing", "100"});
    Do(rauf, CmdRequestBroadside{friendly.ShipId(), Healing, false});
    // The healed amount travels in the damage field: 5000 left plus that amount must match the
    // hull within one point.
    EXPECT_NEAR(friendly.State().normalizedHealth * 25000, 5000 + rauf.Last<TargetBroadsideResult>().damage, 1);

    ScriptedCaptain& hunter = Join("Avci", Corner("3/1"));
    Enlist("Acemi", Corner("3/1", 5, false));
    // The level is set before the captain comes aboard, so the ship joins as a level 3 novice.
    backend.Operate({"set-level", "Acemi", "3"});
    const ScriptedCaptain& novice = Rejoin("Acemi");
    Do(hunter, CmdRequestBroadside{novice.ShipId(), Basic, false});
    EXPECT_EQ(hunter.Last<TargetMapChangeNotice>().reason, "Hedef acemi korumasında.");
    Do(hunter, CmdRequestBroadside{novice.ShipId(), Healing, false});
    // Neither kind of shot may change the novice's full hull.
    EXPECT_EQ(novice.State().normalizedHealth, 1);
}

TEST_F(AvatarCombat, ADuelEndsInAPaidKillAndAProtectedRespawn) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("3/1"));
    ScriptedCaptain& victim = Join("Kurban", Corner("3/1", 10));
    // Leaves 10 points of a 25,000 hull, so the next broadside sinks the ship.
    Hurt(victim, 24990);
    Do(rauf, CmdRequestBroadside{victim.ShipId(), Basic, false});
    // Asked for too early: the ship must stay sunk until the wait below has passed, and the same
    // request then succeeds.
    Do(victim, CmdRequestRespawn{});
    EXPECT_EQ(victim.State().normalizedHealth, 0);
    RunFor(4);
    EXPECT_EQ(rauf.Count<TargetPvpSinkReward>(), 1);
    EXPECT_GT(rauf.Last<TargetPvpSinkReward>().battlePoints, 0);

    Do(victim, CmdRequestRespawn{});
    EXPECT_EQ(victim.Position(), victim.Last<TargetRespawned>().spawn.position);
    Hurt(victim, 1000);
    // The ship comes back with a fifth of its hull, and the 1000 damage must not lower it while
    // protection lasts.
    EXPECT_EQ(ShipOf(victim).NormalizedHealth(), 0.2f);
    EXPECT_TRUE(Await(ShipOf(victim).ServerTakeDamage(1000, nullptr, nullptr, true)));
}

TEST_F(AvatarCombat, AShotPaidForWhileItsTargetLeavesHitsNothing) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("3/1"));
    ScriptedCaptain& target = Join("Hedef", Corner("3/1", 10));
    // Holds the reply that confirms the ammunition, so the target can leave between payment and
    // impact.
    HoldAnswers("/consume");
    Do(rauf, CmdRequestBroadside{target.ShipId(), Basic, false});
    target.Disconnect();
    RunFor(2);
    // A second broadside while the first is still being paid for must not go through either.
    // Afterwards there is one consumables update and no result.
    Do(rauf, CmdRequestNpcBroadside{MoorPirate(rauf).NetworkId(), Basic, false});
    ReleaseAnswers();
    RunFor(1);
    EXPECT_EQ(rauf.Count<TargetSyncConsumables>(), 1);
    EXPECT_EQ(rauf.Count<TargetBroadsideResult>(), 0);
}

TEST_F(AvatarCombat, CebeSoftensHitsAndRepairWaitsForCalm) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("1/1"));
    Do(rauf, CmdSetCebeActive{true});
    Hurt(rauf, 10000);
    rauf.Send(CmdToggleNormalRepair{});
    RunFor(4.5);
    // Unsoftened, 10,000 of 25,000 would leave 0.60. At 0.64 the ship lost 9000, so a tenth was
    // taken off. Repair has not begun, as the hit was too recent.
    EXPECT_FLOAT_EQ(rauf.State().normalizedHealth, 0.64f);
    EXPECT_EQ(rauf.Last<TargetSyncConsumables>().cebe, 24);
    EXPECT_FALSE(rauf.State().serverNormalRepairing);

    RunFor(6);
    // Two pulses have come once calm returned. Together they lift the hull from 0.64 to 0.68, or
    // 0.02 each.
    EXPECT_EQ(rauf.State().serverRepairPulseSerial, 2U);
    // Sailing off stops the repair: 12 seconds later the hull still stands at 0.68.
    rauf.Send(CmdSetDestination{rauf.Position() - Vec3(2, 0, 0)});
    RunFor(12);
    EXPECT_FLOAT_EQ(rauf.State().normalizedHealth, 0.68f);
}

TEST_F(AvatarCombat, BoardingGoesByTheOfficerOfNowAndAlwaysReleasesTheShip) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("1/1"));
    NetworkNpcAvatar& pirate = MoorPirate(rauf);
    // Brings the pirate down to a quarter of its hull. The boarding that follows still sends no
    // request to the backend, as the captain has no officer yet.
    pirate.ServerTakeDamage(pirate.Synchronised().maximumHealth * 0.75f, &ShipOf(rauf));
    Do(rauf, CmdRequestBoarding{pirate.NetworkId()});
    EXPECT_EQ(http->Count("/boarding/"), 0);

    bool rubbish = true;
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (Text::Contains(request.url, "/server/crew/"))
            return Http::Response{.status = 200, .body = R"({"officerLevel":2})"};
        // The flag is exchanged only when the address matches, so the first boarding gets a broken
        // answer and the second reaches the backend.
        if (Text::Contains(request.url, "/boarding/") && std::exchange(rubbish, false))
            return Http::Response{.status = 200, .body = "{"};
        return std::nullopt;
    };
    Do(rauf, CmdRequestBoarding{pirate.NetworkId()});
    // Two requests but one result: the second attempt can go out only if the failed first one
    // released the ship.
    Do(rauf, CmdRequestBoarding{pirate.NetworkId()});
    EXPECT_EQ(http->Count("/boarding/"), 2);
    EXPECT_EQ(rauf.Count<TargetBoardingResult>(), 1);
    EXPECT_EQ(pirate.IsBoarded(), rauf.Last<TargetBoardingResult>().success);
    // The interceptor refers to a local variable, so it is removed before that goes out of scope.
    backend.interceptor = nullptr;
}

TEST_F(AvatarCombat, AFleetTakesAnIslandAndHealsItOnlyWithHealingShot) {
    const Vec3 tower = FleetTowerState::Position("5/1", 0);
    SailUnder("fleet-1");
    ScriptedCaptain& rauf = Join("Rauf", {"5/1", tower.x + 2, tower.z - 6});
    const ScriptedCaptain& distant = Join("Uzak");
    std::vector<float> health(FleetTowerState::Count, 0);
    // The first tower keeps 16 points and the others none, so a single broadside is enough to take
    // the island.
    health[0] = 16;
    FleetTowerState::Restore("5/1", "", "", "", health, 1);
    RunFor(4);
    EXPECT_GT(rauf.Count<RpcTowerShot>(), 0);
    EXPECT_LT(rauf.State().normalizedHealth, 1);

    Do(rauf, CmdTowerBroadside{"5/1", 0, Basic, false});
    // The captain far away hears who owns the island but receives no tower health, which stays
    // with those nearby.
    EXPECT_EQ(distant.Last<TargetTowerOwnership>().tags.front(), "FL");
    EXPECT_EQ(distant.Count<TargetTowerState>(), 0);
    // Clears the earlier tower shots, so the later count of 0 shows that the tower has stopped
    // firing at its new owner.
    rauf.ForgetReceived();
    FleetTowerState::ApplyDamage("5/1", 0, 1e6f);
    // Neither shot may change the tower: basic shot does not hurt one's own, and healing shot is
    // not in stock yet. The 3 seconds cover the reload between them.
    for (const int ammunition : {Basic, Healing}) {
        RunFor(3);
        Do(rauf, CmdTowerBroadside{"5/1", 0, ammunition, false});
    }
    EXPECT_EQ(FleetTowerState::Snapshot("5/1")[0], FleetTowerState::MaximumHealth - 1e6f);
    EXPECT_EQ(rauf.Count<RpcTowerShot>(), 0);

    backend.Operate({"grant", "Rauf", "healing", "100"});
    RunFor(3);
    Do(rauf, CmdTowerBroadside{"5/1", 0, Healing, false});
    EXPECT_TRUE(rauf.Last<TargetTowerState>().healing);
    EXPECT_GT(rauf.Last<TargetTowerState>().health[0], FleetTowerState::MaximumHealth - 1e6f);
}

TEST_F(AvatarCombat, ASlowAnswerToOneTowerBroadsideDoesNotCutShortTheNextReload) {
    const Vec3 tower = FleetTowerState::Position("5/1", 0);
    ScriptedCaptain& rauf = Join("Rauf", {"5/1", tower.x + 2, tower.z - 6});
    const CmdTowerBroadside broadside{"5/1", 0, Basic, false};
    HoldAnswers("/consume");
    Do(rauf, broadside);
    RunFor(3);
    // No address matches this text, so new requests are answered again while the first answer
    // stays held.
    HoldAnswers("nothing more");
    Do(rauf, broadside);
    ASSERT_EQ(rauf.Count<TargetBroadsideResult>(), 1);
    ReleaseAnswers();
    RunFor(0.2);
    // Comes 0.2 seconds after the late answer and must be refused. The two results are the second
    // broadside's and the first one's, delivered late.
    Do(rauf, broadside);
    EXPECT_EQ(rauf.Count<TargetBroadsideResult>(), 2);
}

TEST_F(AvatarCombat, ABonusRunPaysEachWaveOnceAndEndsWhereItBegan) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("2/1"));
    backend.Operate({"grant", "Rauf", "green_map", "1"});
    RunFor(3);
    Do(rauf, CmdEnterBonusMap{"green"});
    // Even a destination equal to the present position counts as moving and cancels the countdown.
    Do(rauf, CmdSetDestination{rauf.Position()});
    EXPECT_EQ(rauf.Last<TargetBonusCountdown>().message, "Harita geçişi iptal edildi: gemi hareket etti.");

    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(6);
    EXPECT_EQ(rauf.State().mapId, "bonus:green:" + PlayerId("Rauf"));
    // The first wave has three ships. Sinking them all must bring wave 2 with four, and the gold
    // reported must match the backend's.
    ASSERT_EQ(rauf.npcs.size(), 3U);
    for (const auto& [id, npc] : rauf.npcs)
        Net::Server::Find<NetworkNpcAvatar>(id)->ServerTakeDamage(1e9f, &ShipOf(rauf));
    RunFor(1);
    EXPECT_EQ(rauf.Last<TargetBonusMapChanged>().wave, 2);
    EXPECT_EQ(rauf.Last<TargetBonusMapChanged>().gold, Gold("Rauf"));
    EXPECT_EQ(rauf.npcs.size(), 4U);

    // Sinking the captain ends the run: he returns to the map and position he entered from, the
    // wave's ships are gone, and the backend no longer lists the run as active.
    Hurt(rauf, 1e9f);
    RunFor(1);
    EXPECT_EQ(rauf.Last<TargetExitBonusMap>().destination, "2/1");
    EXPECT_EQ(rauf.Position().x, 160);
    EXPECT_TRUE(rauf.npcs.empty());
    EXPECT_FALSE(
        Await(HttpEconomyAuthority::GetServerBonusMapAsync(PlayerId("Rauf"))).value_or(BonusMapState{}).active);
}

TEST_F(AvatarCombat, AConnectionLostDuringTheBonusEntryLeavesTheShipAbleToSail) {
    ScriptedCaptain& rauf = Join("Rauf", Corner("2/1"));
    // The entry is left unanswered while the connection drops, and the answer arrives when nobody
    // is aboard.
    HoldAnswers("/bonus-map/enter");
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(6);
    Hurt(rauf, 100);
    rauf.Disconnect();
    RunFor(1);
    ReleaseAnswers();
    RunFor(1);

    ScriptedCaptain& back = Rejoin("Rauf");
    Do(back, CmdSetDestination{{100, 0, 174}});
    // The captain gets his old ship back rather than a new one, so a lock left by the unfinished
    // entry would still be on it.
    EXPECT_EQ(back.ShipId(), rauf.ShipId());
    // The ship started at x 160 and was sent towards 100, so being below 155 proves that it really
    // sails.
    EXPECT_LT(back.Position().x, 155);
}

}
}
