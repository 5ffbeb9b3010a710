/*
 * Scripted captains join a running server, and each test steers one or more of them into a
 * situation where a command, a backend answer or a reconnect must be refused, ignored or settled
 * once. Commands go in through Send or Do, time moves on through RunFor, and the outcome is read
 * from the messages the captain received, the ship on the server, the requests counted in http and
 * the records in the backend. Two tools shape the backend's side: HoldAnswers keeps matching
 * replies back until ReleaseAnswers, and backend.interceptor replaces a reply outright. Both must
 * be set before the request they are meant to catch goes out.
 */
#include "combat/PlayerProgression.h"
#include "engine/core/Scene.h"
#include "engine/io/Json.h"
#include "engine/net/Manager.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "quests/QuestManager.h"
#include "support/ServerScenario.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"

namespace Galeborne::Online {
namespace {

using Testing::Berth;
using Testing::ScriptedCaptain;

/// Open water on every map, one berth a row.
Berth Corner(std::string map, int row, bool veteran = true) {
    // Rows step down in x from 160 by 12, so row 0 lies at x 160 and row 4 at x 112, with z fixed
    // at 174. Captains on one map therefore need different rows to keep apart.
    return {std::move(map), 160.0f - 12.0f * static_cast<float>(row), 174, veteran};
}

// The helpers change ships on the server or read backend records directly, so a test can set up
// damage, a fight or drift without sending a command that might itself be refused or count against
// the captain.
class AvatarSessionRefusals : public Testing::ServerScenario {
protected:
    // Awaits the damage, so it is settled before the next line of the test runs. No ship is named
    // as its source.
    void Hurt(const ScriptedCaptain& captain, float amount) {
        Await(ShipOf(captain).ServerTakeDamage(amount, nullptr, nullptr, false));
    }

    // Puts the ship into a fight through damage from an NPC, which is what blocks entries and
    // keeps a ship at sea after its captain disconnects.
    static void Fight(const ScriptedCaptain& captain) { ShipOf(captain).ServerApplyNpcDamage(100, 0); }

    /// The sea moves the ship a little, with no command of its captain.
    static void Drift(const ScriptedCaptain& captain, float distance) {
        // Writes the position straight onto the entity, so the ship has moved although it has no
        // destination. Only x changes.
        Entity& ship = ShipOf(captain).Owner();
        ship.SetPosition(ship.Position() + Vec3(distance, 0, 0));
    }

    // Three green maps allow for the captain who enters a run three times, in the test of waves
    // settled once.
    ScriptedCaptain& JoinWithMaps(const std::string& name, const Berth& berth) {
        ScriptedCaptain& captain = Join(name, berth);
        backend.Operate({"grant", name, "green_map", "3"});
        return captain;
    }

    /// On 2/1, and through its countdown into a green bonus run.
    ScriptedCaptain& JoinInGreenRun(const std::string& name) {
        ScriptedCaptain& captain = JoinWithMaps(name, Corner("2/1", 0));
        RunFor(1);
        captain.Send(CmdEnterBonusMap{"green"});
        RunFor(7);
        // A gtest ASSERT returns without a value and cannot be used in a function that returns a
        // reference. Throwing ends the test here instead of letting it go on outside the run.
        if (captain.State().mapId != "bonus:green:" + PlayerId(name))
            throw std::runtime_error(name + " did not get into the run");
        return captain;
    }

    // Reads the backend's record, not the ship's own state. If the read yields nothing, value()
    // throws and the test fails there.
    int Cebe(const std::string& name) {
        return Await(HttpEconomyAuthority::GetServerInventoryAsync(PlayerId(name))).value().cebe;
    }

    // The world record as the backend holds it, used to tell what was really saved from what the
    // ship in the sea shows.
    WorldState Stored(const std::string& name) {
        return Await(HttpEconomyAuthority::GetServerWorldAsync(PlayerId(name))).value();
    }
};

TEST_F(AvatarSessionRefusals, ABonusMapIsOpenedOnlyToAStillShipAfloatAtPeace) {
    struct Row {
        std::string name;
        std::string color;
        std::function<void(ScriptedCaptain&)> prepare;
    };
    // Each row breaks one condition only: sunk, in a fight, in the tutorial, a colour in the wrong
    // case, and a colour that is refused. All wait on 1/3 because the tutorial can be entered from
    // there, while on 2/1 it is refused.
    const Row rows[] = {
        {"Batik", "green", [this](ScriptedCaptain& c) { Hurt(c, 1e9f); }},
        {"Savasta", "green", [](ScriptedCaptain& c) { Fight(c); }},
        {"Egitimde", "green", [this](ScriptedCaptain& c) { Do(c, CmdEnterTutorial{}); }},
        {"Buyuk", "GREEN", nullptr},
        {"Altin", "gold", nullptr},
    };
    // Pointers, because a vector cannot hold the references that the join helpers return. Index i
    // here matches rows[i] in the loops below.
    std::vector<ScriptedCaptain*> captains;
    for (int i = 0; const Row& row : rows) {
        ScriptedCaptain& captain = JoinWithMaps(row.name, Corner("1/3", i++));
        // The last two rows have no preparation, and calling an empty std::function would throw.
        if (row.prepare) row.prepare(captain);
        captains.push_back(&captain);
    }
    RunFor(1);
    for (size_t i = 0; i < std::size(rows); ++i) captains[i]->Send(CmdEnterBonusMap{rows[i].color});
    // Long enough for an accepted request to finish its countdown and change the map, so the
    // checks below cannot pass merely because too little time went by.
    RunFor(7);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(captains[i]->Count<TargetBonusCountdown>(), 0) << rows[i].name;
        EXPECT_EQ(captains[i]->Count<TargetBonusNotice>(), 0) << rows[i].name;
        EXPECT_FALSE(captains[i]->State().mapId.starts_with("bonus:")) << rows[i].name;
    }
    // The refusals happen on the server before the backend is asked, so none of the five can cost
    // a map.
    EXPECT_EQ(http->Count("/bonus-map/enter"), 0);

    // Under way, the captain is told why; and a second request neither restarts a countdown nor pays twice.
    ScriptedCaptain& rauf = JoinWithMaps("Rauf", Corner("2/1", 0));
    // From x 160 to x 0 is a long way, so the ship is still sailing when the next command arrives.
    Do(rauf, CmdSetDestination{{0, 0, 174}});
    Do(rauf, CmdEnterBonusMap{"green"});
    EXPECT_EQ(rauf.Last<TargetBonusNotice>().notice, "Haritayı kullanmak için önce gemiyi durdur.");
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), 0);
    // A destination equal to the ship's own position stops it.
    Do(rauf, CmdSetDestination{rauf.Position()});
    RunFor(1);
    Do(rauf, CmdEnterBonusMap{"green"});
    Do(rauf, CmdEnterBonusMap{"green"});
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), 1);
    // Set while the countdown still runs, so the entry request that follows it stays unanswered
    // and the next press falls into that gap.
    HoldAnswers("/bonus-map/enter");
    RunFor(3.2);
    // One more countdown message arrives as the countdown goes on. The total must still be 2 at
    // the end, which shows that the press during the held request started nothing.
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), 2);
    Do(rauf, CmdEnterBonusMap{"green"});
    RunFor(5);
    ReleaseAnswers();
    RunFor(1);
    EXPECT_EQ(rauf.State().mapId, "bonus:green:" + PlayerId("Rauf"));
    // Four presses lead to one request: one under way, one accepted, one during the countdown and
    // one while the backend's answer was pending.
    EXPECT_EQ(http->Count("/bonus-map/enter"), 1);
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), 2);

    // Pressed twice at once, the second press counts against the captain.
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(0.3);
    Do(rauf, CmdEnterBonusMap{"green"});
    EXPECT_EQ(CountLogged("category=bonus_map_spam"), 1);
}

TEST_F(AvatarSessionRefusals, TheBonusCountdownAllowsARockingShipButNotADriftOrAHit) {
    // The tolerated movement lies between the two drifts: 0.05 passes and 0.2 cancels. The third
    // ship does not move at all, so its cancellation comes from the damage alone.
    const std::pair<std::string, std::function<void(ScriptedCaptain&)>> rows[] = {
        {"Sallanan", [](ScriptedCaptain& c) { Drift(c, 0.05f); }},
        {"Kayan", [](ScriptedCaptain& c) { Drift(c, 0.2f); }},
        {"Vurulan", [this](ScriptedCaptain& c) { Hurt(c, 10); }},
    };
    std::vector<ScriptedCaptain*> captains;
    for (int i = 0; const auto& [name, prepare] : rows) captains.push_back(&JoinWithMaps(name, Corner("2/1", i++)));
    RunFor(1);
    for (ScriptedCaptain* captain : captains) captain->Send(CmdEnterBonusMap{"green"});
    // Two seconds in, the countdown is still running. The disturbance has to fall inside it, and
    // the five seconds afterwards let an undisturbed one finish.
    RunFor(2);
    for (size_t i = 0; i < std::size(rows); ++i) rows[i].second(*captains[i]);
    RunFor(5);

    EXPECT_EQ(captains[0]->State().mapId, "bonus:green:" + PlayerId("Sallanan"));
    // Starts at 1 because row 0 is the ship that is let through.
    for (size_t i = 1; i < std::size(rows); ++i) {
        EXPECT_EQ(captains[i]->State().mapId, "2/1") << rows[i].first;
        EXPECT_EQ(captains[i]->Last<TargetBonusCountdown>().message,
                  "Harita geçişi iptal edildi: gemi hareket etti veya hasar aldı.")
            << rows[i].first;
    }
    // Three countdowns began but only one ended in a request, so a cancelled countdown never
    // reaches the backend.
    EXPECT_EQ(http->Count("/bonus-map/enter"), 1);
}

TEST_F(AvatarSessionRefusals, AWaveIsSettledOnceAndNotAtAllForACaptainWhoHasLeft) {
    ScriptedCaptain& rauf = JoinInGreenRun("Rauf");

    // Two reports of one cleared wave.
    ShipOf(rauf).ServerNotifyBonusNpcSunk("wave-1");
    // No time passes between the two reports, so the second arrives before the first can have been
    // answered.
    ShipOf(rauf).ServerNotifyBonusNpcSunk("wave-1");
    RunFor(1);
    EXPECT_EQ(http->Count("/bonus-map/wave"), 1);
    EXPECT_EQ(rauf.Last<TargetBonusMapChanged>().wave, 2);

    // The answer to a wave comes back after the captain left the map.
    HoldAnswers("/bonus-map/wave");
    ShipOf(rauf).ServerNotifyBonusNpcSunk("wave-2");
    // Gives the request time to leave before the captain does. Without it the exit could come
    // first, and no late answer would be tested.
    RunFor(0.5);
    Do(rauf, CmdExitBonusMap{});
    ReleaseAnswers();
    RunFor(2);
    EXPECT_EQ(rauf.State().mapId, "2/1");
    EXPECT_TRUE(rauf.npcs.empty());
    // Wave 0 is what the client is told on leaving a run, so the late answer has not put a wave
    // number back.
    EXPECT_EQ(rauf.Last<TargetBonusMapChanged>().wave, 0);

    // Outside, a late report settles nothing.
    ShipOf(rauf).ServerNotifyBonusNpcSunk("wave-3");
    RunFor(1);
    // The two requests are for wave-1 and wave-2; the report made outside the run added none.
    EXPECT_EQ(http->Count("/bonus-map/wave"), 2);

    // Nor for another run that he began meanwhile.
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(7);
    // Only wave answers are held, so leaving this run and opening the next still go through while
    // the settlement of wave-4 is outstanding.
    HoldAnswers("/bonus-map/wave");
    ShipOf(rauf).ServerNotifyBonusNpcSunk("wave-4");
    RunFor(0.5);
    Do(rauf, CmdExitBonusMap{});
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(7);
    ASSERT_EQ(rauf.State().mapId, "bonus:green:" + PlayerId("Rauf"));
    ReleaseAnswers();
    RunFor(1);
    // The latest message is still the one from the exit, and the ship stands at wave 1 of its new
    // run. Had the old answer been applied, both values would have moved on.
    EXPECT_EQ(rauf.Last<TargetBonusMapChanged>().wave, 0);
    EXPECT_EQ(ShipOf(rauf).BonusMapWave(), 1);
}

TEST_F(AvatarSessionRefusals, AWaveThatCannotBeSettledIsFoughtAgainAndTheLastOneTakesTheCaptainHome) {
    // Not a veteran, so that level 2 in the later answer is a rise for this captain.
    ScriptedCaptain& rauf = JoinWithMaps("Rauf", Corner("1/2", 0, false));
    RunFor(1);
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(7);
    ASSERT_EQ(rauf.npcs.size(), 3U);
    std::optional<Http::Response> answer = Http::Response{.status = 500};
    // The lambda refers to the local answer, so assigning a new value to it changes the reply
    // without replacing the interceptor. Returning nullopt lets other requests reach the ordinary
    // backend. It has to be cleared before the test ends, as the local goes away then.
    backend.interceptor = [&](const Http::Request& request) {
        return Text::Contains(request.url, "/bonus-map/wave") ? answer : std::nullopt;
    };
    const auto clearWave = [&] {
        // Walks over a copy, because sinking a ship can change the captain's list during the loop.
        for (const auto& [id, npc] : std::map(rauf.npcs))
            Net::Server::Find<NetworkNpcAvatar>(id)->ServerTakeDamage(1e9f, &ShipOf(rauf));
        RunFor(1);
    };
    clearWave();
    EXPECT_EQ(rauf.Last<TargetBonusNotice>().notice, "Dalga ödülü doğrulanamadı; tekrar deneniyor.");
    // Three again: the sunk wave has been replaced by a new one, so a failed settlement does not
    // leave the captain in an empty run.
    EXPECT_EQ(rauf.npcs.size(), 3U);

    // The backend pays the wave, raises the captain a level and ends the run.
    answer = Http::Response{.status = 200,
                            .body = R"({"state":{"color":"green","runId":"x","wave":2,"active":false},)"
                                    R"("economy":{"gold":900,"revision":1000000,"experience":500,"level":2},)"
                                    R"("rewardGold":900,"rewardXp":500})"};
    clearWave();
    backend.interceptor = nullptr;
    EXPECT_EQ(rauf.State().serverPlayerLevel, 2);
    EXPECT_EQ(rauf.Last<TargetExitBonusMap>().destination, "1/2");
    EXPECT_EQ(rauf.State().mapId, "1/2");
    EXPECT_TRUE(rauf.npcs.empty());
}

TEST_F(AvatarSessionRefusals, NoBonusRunBeginsWhileTheLastIsStillBeingClosed) {
    ScriptedCaptain& rauf = JoinInGreenRun("Rauf");
    HoldAnswers("/bonus-map/abandon");
    Do(rauf, CmdExitBonusMap{});
    // The count so far already includes the countdown of the first run, so the checks compare
    // against it and not against zero.
    const int countdowns = rauf.Count<TargetBonusCountdown>();
    Do(rauf, CmdEnterBonusMap{"green"});
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), countdowns);
    ReleaseAnswers();
    RunFor(1);
    Do(rauf, CmdEnterBonusMap{"green"});
    EXPECT_EQ(rauf.Count<TargetBonusCountdown>(), countdowns + 1);
}

TEST_F(AvatarSessionRefusals, AShipWhoseCaptainLeftDuringTheBonusEntryStaysInTheFight) {
    ScriptedCaptain& rauf = JoinWithMaps("Rauf", Corner("2/1", 0));
    // Taken while the captain is connected, because afterwards the ship can only be looked up on
    // the server by its id.
    const Net::NetId ship = rauf.ShipId();
    RunFor(1);
    HoldAnswers("/bonus-map/enter");
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(6);
    // The fight has to begin after the countdown, since a hit during it would cancel the entry. It
    // has to begin before the disconnect, since it is what keeps the ship in the sea.
    Fight(rauf);
    rauf.Disconnect();
    RunFor(1);
    ReleaseAnswers();
    RunFor(1);
    EXPECT_EQ(Net::Server::Find<NetworkPlayerAvatar>(ship)->MapId(), "2/1");
}

TEST_F(AvatarSessionRefusals, ABonusRunThatTheBackendDidNotOpenIsNotEntered) {
    ScriptedCaptain& rauf = JoinWithMaps("Rauf", Corner("2/1", 0));
    // The status is 200 but the run in the body is not active, so a successful reply alone must
    // not move the ship.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/bonus-map/enter")) return std::nullopt;
        return Http::Response{.status = 200,
                              .body = R"({"state":{"color":"green","runId":"x","wave":1,"active":false}})"};
    };
    RunFor(1);
    rauf.Send(CmdEnterBonusMap{"green"});
    RunFor(7);
    backend.interceptor = nullptr;
    EXPECT_EQ(rauf.Count<TargetEnterBonusMap>(), 0);
    EXPECT_EQ(rauf.State().mapId, "2/1");
}

TEST_F(AvatarSessionRefusals, TheTutorialOpensOnlyInASafeSeaAtPeaceAndItsCommandsShareOneSpacing) {
    // One reason for refusal each: a map where the tutorial does not open, a fight, and a sunk
    // ship. The indexes used below follow this order.
    const std::pair<std::string, Berth> rows[] = {
        {"Uzakta", Corner("2/1", 0)}, {"Savasta", Corner("1/3", 1)}, {"Batik", Corner("1/3", 2)}};
    std::vector<ScriptedCaptain*> refused;
    for (const auto& [name, berth] : rows) refused.push_back(&Join(name, berth));
    Fight(*refused[1]);
    Hurt(*refused[2], 1e9f);
    for (ScriptedCaptain* captain : refused) captain->Send(CmdEnterTutorial{});
    RunFor(1.1);
    for (ScriptedCaptain* captain : refused) {
        EXPECT_EQ(captain->Count<TargetEnterTutorial>(), 0);
        EXPECT_FALSE(captain->State().mapId.starts_with("tutorial:"));
    }

    // Outside the tutorial there is no training ship to ask for and no tutorial to leave.
    ScriptedCaptain& rauf = Join("Rauf", Corner("1/3", 3));
    Do(rauf, CmdRequestTutorialTarget{});
    Do(rauf, CmdExitTutorial{});
    EXPECT_TRUE(rauf.npcs.empty());
    EXPECT_EQ(rauf.Count<TargetExitTutorial>(), 0);
    EXPECT_EQ(rauf.State().mapId, "1/3");

    // A second entry gives the same instance back as it is.
    Do(rauf, CmdEnterTutorial{});
    Do(rauf, CmdRequestTutorialTarget{});
    ASSERT_EQ(rauf.npcs.size(), 1U);
    Do(rauf, CmdEnterTutorial{});
    EXPECT_EQ(rauf.Count<TargetEnterTutorial>(), 2);
    // The training ship asked for earlier is still the only one, so the second entry neither
    // cleared the instance nor filled it again.
    EXPECT_EQ(rauf.npcs.size(), 1U);

    rauf.Send(CmdRequestTutorialTarget{});
    // Two different commands 0.3 seconds apart: the exit is refused because of the target request
    // before it, which shows that they share one limit. The same exit succeeds once it is properly
    // spaced.
    RunFor(0.3);
    Do(rauf, CmdExitTutorial{});
    EXPECT_EQ(CountLogged("category=tutorial_exit_spam"), 1);
    EXPECT_EQ(rauf.Count<TargetExitTutorial>(), 0);
    Do(rauf, CmdExitTutorial{});
    EXPECT_EQ(rauf.Last<TargetExitTutorial>().destination, "1/3");

    RunFor(1);
    rauf.Send(CmdEnterTutorial{});
    // An entry counts towards the shared spacing too, and 0.6 seconds after it is still too soon
    // for a target request.
    RunFor(0.6);
    Do(rauf, CmdRequestTutorialTarget{});
    EXPECT_EQ(CountLogged("category=tutorial_target_spam"), 1);
}

TEST_F(AvatarSessionRefusals, ALoadedShipIsNotLoadedAgainAndOneStillLoadingTakesNoCommands) {
    ScriptedCaptain& rauf = Join("Rauf");
    Do(rauf, CmdSetDestination{{40, 0, 0}});
    RunFor(2);
    const Vec3 sailed = rauf.Position();
    Do(rauf, CmdInitialize{});
    EXPECT_EQ(CountLogged("initialize_spam"), 1);
    // The upgrades were read once, at the first load, so the repeated command did not start
    // another.
    EXPECT_EQ(http->Count("/api/server/upgrades/"), 1);
    EXPECT_EQ(rauf.Count<TargetInitialized>(), 1);
    // Greater or equal, because the ship may still be on its way to x 40. A reload would have put
    // it back to where it was stored.
    EXPECT_GE(rauf.Position().x, sailed.x);

    Enlist("Yeni");
    HoldAnswers("/api/server/upgrades/");
    ScriptedCaptain& loading = Connect("Yeni");
    RunFor(1);
    // A burst like this would trip the spam check on a loaded ship. Here the count stays at zero
    // and the captain stays connected, since commands are dropped while the ship loads.
    for (int i = 0; i < 14; ++i) loading.Send(CmdChangeMap{"1/2"});
    RunFor(1);
    ReleaseAnswers();
    EXPECT_TRUE(RunUntil([&] { return loading.IsInitialized(); }));
    EXPECT_TRUE(loading.IsActive());
    EXPECT_EQ(CountLogged("category=map_spam"), 0);
}

TEST_F(AvatarSessionRefusals, AShipLeftInAFightStopsIsSavedWhereItStoppedAndWaitsForItsOwnCaptainAlone) {
    ScriptedCaptain& rauf = Join("Rauf");
    ScriptedCaptain& mender = Join("Onarici", {.x = 30});
    const Net::NetId ship = rauf.ShipId();
    const Net::NetId mended = mender.ShipId();
    // With cebe switched on, a hit would normally use some up, which gives the later comparison
    // its meaning.
    Do(rauf, CmdSetCebeActive{true});
    Fight(rauf);
    Do(rauf, CmdSetDestination{{120, 0, 0}});
    RunFor(1);
    // The damage gives the repair something to mend, and the repair is already switched on when
    // the captain leaves.
    Hurt(mender, 1000);
    mender.Send(CmdToggleNormalRepair{});
    RunFor(0.2);
    rauf.Disconnect();
    mender.Disconnect();
    RunFor(1);
    auto* left = Net::Server::Find<NetworkPlayerAvatar>(ship);
    ASSERT_NE(left, nullptr);
    const Vec3 stopped = left->Owner().Position();
    EXPECT_FALSE(left->IsServerMoving());
    // The stored x is where the ship stopped, not the destination at 120 it was sailing to.
    EXPECT_NEAR(Stored("Rauf").positionX, stopped.x, 0.01f);

    // No one is aboard to spend the captain's stores or to mend the hull.
    const int cebe = Cebe("Rauf");
    Await(left->ServerTakeDamage(100, nullptr, nullptr, false));
    EXPECT_EQ(Cebe("Rauf"), cebe);
    const float health = Net::Server::Find<NetworkPlayerAvatar>(mended)->NormalizedHealth();
    // Time enough for a repair that was still running to show in the hull.
    RunFor(12);
    EXPECT_EQ(Net::Server::Find<NetworkPlayerAvatar>(mended)->NormalizedHealth(), health);

    const ScriptedCaptain& other = Join("Sakin");
    // A newcomer must get a ship of his own, and the abandoned one must neither be handed out nor
    // moved.
    EXPECT_NE(other.ShipId(), ship);
    EXPECT_EQ(other.State().captainName, "Sakin");
    EXPECT_NEAR(Net::Server::Find<NetworkPlayerAvatar>(ship)->Owner().Position().x, stopped.x, 0.01f);

    const ScriptedCaptain& back = Rejoin("Rauf");
    EXPECT_EQ(back.ShipId(), ship);
    EXPECT_EQ(back.Count<TargetSyncPvpState>(), 0);
}

TEST_F(AvatarSessionRefusals, ASecondLoginTakesOverAShipThatWasNotYetLoaded) {
    Enlist("Rauf");
    // Connected and given a ship, but without the command that loads it, so the second login meets
    // a ship that is present and not yet initialized.
    const ScriptedCaptain& first = Connect("Rauf", {.initialize = false});
    ASSERT_TRUE(RunUntil([&] { return first.ShipId() != 0; }));
    RunFor(1);
    const ScriptedCaptain& second = Rejoin("Rauf");
    EXPECT_EQ(second.ShipId(), first.ShipId());
    EXPECT_EQ(Net::Server::SpawnedCount(), 1U);
}

TEST_F(AvatarSessionRefusals, ACaptainWhoLeavesBeforeHisShipIsLoadedLeavesTheStoredOneAsItWas) {
    Enlist("Rauf", {.map = "4/1", .x = -100, .z = 50});
    // Holding this answer keeps the load unfinished while the captain leaves. When it arrives
    // afterwards, it must neither spawn a ship nor write over the stored 4/1 and x -100.
    HoldAnswers("/api/server/upgrades/");
    ScriptedCaptain& rauf = Connect("Rauf");
    RunFor(1);
    rauf.Disconnect();
    RunFor(1);
    ReleaseAnswers();
    RunFor(2);
    EXPECT_EQ(Net::Server::SpawnedCount(), 0U);
    const WorldState stored = Stored("Rauf");
    EXPECT_EQ(stored.mapId, "4/1");
    EXPECT_EQ(stored.positionX, -100);
    // Nor does the audit trail show the end of a session that never began.
    EXPECT_EQ(std::ranges::count_if(
                  http->sent, [](const auto& sent) { return Text::Contains(sent->request.body, "game_disconnected"); }),
              0);
}

TEST_F(AvatarSessionRefusals, AShipStoredSunkComesBackSunkAndIsRaisedAfterTheUsualWait) {
    // Long after the server started, so that the wait cannot be counted from its start.
    RunFor(40);
    Enlist("Rauf");
    WorldState sunk = Stored("Rauf");
    sunk.sunk = true;
    ASSERT_GE(Await(HttpEconomyAuthority::SaveServerWorldAsync(PlayerId("Rauf"), sunk)), 0);
    const ScriptedCaptain& rauf = Rejoin("Rauf");
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeHealth, 0);
    // Split in two to bracket the wait: nothing after 20 seconds, and exactly one raising by 28.
    RunFor(20);
    EXPECT_EQ(rauf.Count<TargetRespawned>(), 0);
    RunFor(8);
    EXPECT_EQ(rauf.Count<TargetRespawned>(), 1);
    // Raised at sea, not brought back from a bonus map.
    EXPECT_EQ(rauf.Count<TargetExitBonusMap>(), 0);
}

TEST_F(AvatarSessionRefusals, ASaveThatFailsIsMadeAgainOnceTheBackendAnswers) {
    ScriptedCaptain& rauf = Join("Rauf");
    // Fails only the writes; reads still reach the backend.
    backend.interceptor = [](const Http::Request& request) {
        return request.method == "PUT" ? std::optional(Http::Response{.status = 503}) : std::nullopt;
    };
    Do(rauf, CmdSetDestination{{6, 0, 0}});
    RunFor(3);
    // The ship has to be at rest before the backend recovers. After that nothing changes any more,
    // so only a repeated save can bring the stored position up to date.
    ASSERT_FALSE(ShipOf(rauf).IsServerMoving());
    backend.interceptor = nullptr;
    RunFor(2);
    EXPECT_NEAR(Stored("Rauf").positionX, ShipOf(rauf).Owner().Position().x, 0.01f);
}

TEST_F(AvatarSessionRefusals, AChangeMadeWhileASaveIsUnderWayIsSavedRightAfterIt) {
    const ScriptedCaptain& rauf = Join("Rauf");
    HoldAnswers("/api/server/world/");
    Hurt(rauf, 1000);
    RunFor(0.5);
    // Falls while the first save is unanswered. Were it not followed by another save, the store
    // would keep the health left after the first 1000 of damage.
    Hurt(rauf, 5000);
    RunFor(0.5);
    ReleaseAnswers();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Stored("Rauf").healthRatio, ShipOf(rauf).NormalizedHealth());
}

TEST_F(AvatarSessionRefusals, AStoredMapThatNoLongerExistsIsWrittenBackCorrectedUnderItsOwnRevision) {
    Enlist("Rauf", {.map = "5/2", .x = 100, .z = 100});
    // Replaces what the ship reads at login with a map that does not exist, 5/3, and a revision of
    // 7.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (request.method != "GET" || !Text::Contains(request.url, "/api/server/world/")) return std::nullopt;
        return Http::Response{.status = 200,
                              .body = R"({"mapId":"5/3","positionX":100,"positionY":0.52,"positionZ":100,)"
                                      R"("healthRatio":1,"revision":7})"};
    };
    // Marks the end of the requests made so far, so the search below finds a write of the login
    // and not one from enlisting.
    const size_t enlisted = http->sent.size();
    const ScriptedCaptain& rauf = Rejoin("Rauf");
    backend.interceptor = nullptr;
    EXPECT_EQ(rauf.State().mapId, "5/2");
    RunFor(1);
    const auto save = std::find_if(http->sent.begin() + static_cast<std::ptrdiff_t>(enlisted), http->sent.end(),
                                   [](const auto& sent) { return sent->request.method == "PUT"; });
    ASSERT_NE(save, http->sent.end());
    const auto written = Json::Read<WorldState>((*save)->request.body);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->mapId, "5/2");
    // The correction carries the revision that was read, 7, so it is written as a successor to
    // that very record.
    EXPECT_EQ(written->revision, 7);
}

TEST_F(AvatarSessionRefusals, AnOperatorsCommandsAreReadInAnyCaseAndATeleportToNoMapMovesNoOne) {
    ScriptedCaptain& rauf = Join("Rauf", {.map = "1/3", .x = 176, .z = 176});
    bool listed = false;
    std::string world;
    bool storesAnswer = true;
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        // std::exchange sets listed at once, so the two commands are handed out a single time
        // until a later step sets it back to false. The URL is tested first, so other requests do
        // not use the list up.
        if (Text::Contains(request.url, "/admin/commands/") && !std::exchange(listed, true))
            return Http::Response{
                .status = 200,
                .body =
                    R"({"commands":[{"id":1,"commandType":"TELEPORT"},{"id":2,"commandType":"Refresh_Inventory"}]})"};
        // While world is empty the real record is read, which the first teleport relies on.
        // Afterwards its text stands in for what the teleport finds.
        if (!world.empty() && request.method == "GET" && Text::Contains(request.url, "/api/server/world/"))
            return Http::Response{.status = 200, .body = world};
        if (!storesAnswer &&
            (Text::Contains(request.url, "/server/inventory/") || Text::Contains(request.url, "/server/economy/")))
            return Http::Response{.status = 503};
        return std::nullopt;
    };
    backend.Operate({"teleport", "Rauf", "4/1", "-176", "176"});
    RunFor(3);
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeMap, "4/1");
    const auto notices = rauf.All<TargetMapChangeNotice>();
    ASSERT_GE(notices.size(), 2U);
    // The commands run in the order listed, so the teleport's notice is second to last and the
    // refresh's is last. The size check above guards this index.
    EXPECT_EQ(notices.rbegin()[1].reason, "Yönetici tarafından 4/1 haritasına ışınlandın.");
    EXPECT_EQ(notices.back().reason, "Yönetici envanterini güncelledi.");

    const std::string nowhere[] = {"3/3", "north", ""};
    for (const std::string& map : nowhere) {
        world =
            R"({"mapId":")" + map + R"(","positionX":10,"positionY":0.52,"positionZ":10,"healthRatio":1,"revision":9})";
        listed = false;
        // Drops the messages of earlier rounds, so a count of zero speaks for this round alone.
        rauf.ForgetReceived();
        RunFor(3);
        EXPECT_EQ(rauf.Count<TargetInitialized>(), 0) << map;
        EXPECT_EQ(rauf.State().mapId, "4/1") << map;
        EXPECT_EQ(rauf.Position().x, -176) << map;
        // The refresh listed after the refused teleport is still carried out.
        EXPECT_EQ(rauf.Last<TargetMapChangeNotice>().reason, "Yönetici envanterini güncelledi.") << map;
    }

    // A refresh that can read neither the hold nor the wallet has nothing to tell.
    storesAnswer = false;
    listed = false;
    rauf.ForgetReceived();
    RunFor(3);
    EXPECT_EQ(rauf.Count<TargetMapChangeNotice>(), 0);
    EXPECT_EQ(rauf.Count<TargetBonusMapChanged>(), 0);

    // A record that claims more than full health brings the ship to full health.
    world = R"({"mapId":"4/1","positionX":-170,"positionY":0.52,"positionZ":170,"healthRatio":1.4,"revision":9})";
    listed = false;
    RunFor(3);
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeHealth, 1);
    backend.interceptor = nullptr;
}

TEST_F(AvatarSessionRefusals, AShipStillLoadingCarriesOutNoOperatorsCommand) {
    Enlist("Rauf");
    backend.Operate({"teleport", "Rauf", "4/1", "-176", "176"});
    HoldAnswers("/api/server/upgrades/");
    const ScriptedCaptain& rauf = Connect("Rauf");
    // Long enough for more than one reading of the queue at its two-second pace, with the load
    // still held.
    RunFor(5);
    EXPECT_EQ(rauf.Count<TargetInitialized>(), 0);
    ReleaseAnswers();
    RunFor(3);
    EXPECT_EQ(rauf.Count<TargetInitialized>(), 1);
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeMap, "4/1");
}

TEST_F(AvatarSessionRefusals, TheOperatorsQueueIsReadEveryTwoSecondsAndNeverTwiceAtOnce) {
    Join("Rauf");
    const int before = http->Count("/admin/commands/");
    RunFor(10);
    // Ten seconds at one reading every two give 5; the margin of 1 covers where in the cycle the
    // count begins.
    EXPECT_NEAR(http->Count("/admin/commands/") - before, 5, 1);

    HoldAnswers("/admin/commands/");
    const int held = http->Count("/admin/commands/");
    RunFor(7);
    // Seven seconds would have room for three readings, but the first is unanswered and keeps the
    // others from starting.
    EXPECT_EQ(http->Count("/admin/commands/") - held, 1);
}

TEST_F(AvatarSessionRefusals, CaptainsWhoComeBackTogetherReadTheOperatorsQueueAFewAFrame) {
    std::vector<const ScriptedCaptain*> crowd;
    // All are enlisted before the first connects, so the logins fall close together.
    for (int i = 0; i < 8; ++i) Enlist(fmt::format("Kaptan{}", i), {.x = 10.0f * static_cast<float>(i)});
    for (int i = 0; i < 8; ++i) crowd.push_back(&Connect(fmt::format("Kaptan{}", i)));
    int most = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int before = http->Count("/admin/commands/");
        // Runs frame by frame to get a count for each one. 300 frames at 60 a second make five
        // seconds, so the queue comes due more than once.
        RunFrame(1.0 / 60);
        most = std::max(most, http->Count("/admin/commands/") - before);
    }
    EXPECT_TRUE(std::ranges::all_of(crowd, &ScriptedCaptain::IsInitialized));
    // An exact match, not an upper bound: with eight captains due, 6 shows that the limit was
    // reached and the others waited for a later frame.
    EXPECT_EQ(most, 6);
}

TEST_F(AvatarSessionRefusals, ATeleportClosesTheBonusRunItTakesTheCaptainOutOf) {
    ScriptedCaptain& rauf = JoinInGreenRun("Rauf");
    backend.Operate({"teleport", "Rauf", "4/1", "-176", "176"});
    RunFor(3);
    // The exit names 2/1, where the run began, although the teleport then takes the ship to 4/1.
    EXPECT_EQ(rauf.Last<TargetExitBonusMap>().destination, "2/1");
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeMap, "4/1");
    EXPECT_TRUE(rauf.npcs.empty());
    EXPECT_FALSE(
        Await(HttpEconomyAuthority::GetServerBonusMapAsync(PlayerId("Rauf"))).value_or(BonusMapState{}).active);

    // A closed run is not closed again at the next login.
    const int closes = http->Count("/bonus-map/abandon");
    rauf.Disconnect();
    RunFor(1);
    Rejoin("Rauf");
    EXPECT_EQ(http->Count("/bonus-map/abandon"), closes);
}

/// The real client beside the server, with the parts of the player ship that show a bonus run.
class AvatarSessionRefusalsOnTheClient : public Testing::ServerScenario {
protected:
    // Must stay the first member: members are initialized in the order they are declared, and the
    // two below are added to this entity.
    Entity& ship = Scene::Create(std::string(World::PlayerShipName));
    Quests::QuestManager& quests = ship.Add<Quests::QuestManager>();
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
};

TEST_F(AvatarSessionRefusalsOnTheClient, OnlyAWaveThatPaidGoldIsToastedAndItsPearlsOnlyWhenThereWereAny) {
    // The session has to exist before the client starts. From then on, client and server run side
    // by side in this process.
    GameSession::Begin(Enlist("Rauf", Corner("2/1", 0)));
    backend.Operate({"grant", "Rauf", "green_map", "1"});
    Net::Manager::Instance()->StartClient();
    RunFor(3);
    NetworkPlayerAvatar::Local()->RequestEnterBonusMap("green");
    ASSERT_TRUE(RunUntil([] { return World::MapWorldManager::Instance()->IsBonusMap(); }));
    // The server's avatar of the same player, not the client's one returned by Local(). Sunk ships
    // are reported to this one.
    NetworkPlayerAvatar& server = *NetworkPlayerAvatar::FindServerAvatar(PlayerId("Rauf"));

    // Gold, pearls and the expected toast. An empty text means that the toast must stay as it was.
    const std::tuple<int, int, std::string> rows[] = {
        {0, 0, ""},
        {900, 0, "DALGA TAMAMLANDI • +900 ALTIN • +500 XP"},
        {900, 3, "DALGA TAMAMLANDI • +900 ALTIN • +500 XP • +3 İNCİ"},
    };
    for (int wave = 2; const auto& [gold, pearls, toast] : rows) {
        // Doubled braces are literal ones in a fmt string. The answers carry waves 2, 3 and 4, and
        // since wave++ takes effect here, the reports below are named wave-3, wave-4 and wave-5.
        const std::string answer = fmt::format(
            R"({{"state":{{"color":"green","runId":"x","wave":{},"active":true}},"rewardGold":{},"rewardPearls":{},)"
            R"("rewardXp":500}})",
            wave++, gold, pearls);
        // Captures the answer by copy, because the string belongs to one pass of the loop while
        // the interceptor stays installed beyond it.
        backend.interceptor = [answer](const Http::Request& request) -> std::optional<Http::Response> {
            if (!Text::Contains(request.url, "/bonus-map/wave")) return std::nullopt;
            return Http::Response{.status = 200, .body = answer};
        };
        const std::string before = quests.Toast().Message();
        server.ServerNotifyBonusNpcSunk(fmt::format("wave-{}", wave));
        RunFor(1);
        EXPECT_EQ(quests.Toast().Message(), toast.empty() ? before : toast) << gold << " " << pearls;
    }
    backend.interceptor = nullptr;
}

}
}
