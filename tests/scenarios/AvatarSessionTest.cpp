/*
 * Runs scripted captains through whole sessions against the server: joining, sailing, crossing
 * maps, spamming, dropping out and returning. A test sends commands, lets simulated time pass,
 * then compares what the captain received with what the server logged and what the backend has
 * stored. Time moves only when a test asks for it, so the order of sending, holding answers,
 * running and checking is part of what is tested.
 */
#include "engine/core/KeyedLogThrottle.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "support/ServerScenario.h"
#include "world/IslandWorldSystem.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;

class AvatarSession : public Testing::ServerScenario {
protected:
    WorldState Stored(const std::string& name) {
        return Await(HttpEconomyAuthority::GetServerWorldAsync(PlayerId(name))).value();
    }

    // Counts PUT requests to any address and for any captain since the fixture started, so a test
    // takes a baseline first and compares the difference.
    int Saves() const {
        return static_cast<int>(
            std::ranges::count_if(http->sent, [](const auto& sent) { return sent->request.method == "PUT"; }));
    }
};

TEST_F(AvatarSession, ACaptainSailsRoundAnIslandAndReturnsToWhereTheVoyageEnded) {
    const World::IslandDefinition& island = World::IslandWorldSystem::ForMap("1/1").front();
    // Start and goal lie 35 units either side of the island's centre at the same z, so the
    // straight course runs through the island and the ship has to go round. The island's position
    // is two-dimensional: its y is the world's z.
    const Vec3 goal =
        World::IslandWorldSystem::FindNearestNavigable({island.Position.x + 35, 0.52f, island.Position.y}, "1/1", 3);
    ScriptedCaptain& rauf = Join("Rauf", {.x = island.Position.x - 35, .z = island.Position.y});
    rauf.Send(CmdSetDestination{goal});
    EXPECT_TRUE(RunUntil([&] {
        // Checked inside the condition so that the whole voyage is covered, not just its end.
        EXPECT_FALSE(World::IslandWorldSystem::IsBlocked(rauf.Position(), "1/1", 2));
        return Math::FlatDistance(rauf.Position(), goal) < 0.001f;
    }));
    EXPECT_GT(rauf.Count<TargetApplyQuest>(), 10);

    rauf.Disconnect();
    // The ship has to be gone before the captain rejoins; otherwise the position could come from
    // the ship still at sea instead of the stored record.
    RunFor(1);
    EXPECT_EQ(Net::Server::SpawnedCount(), 0U);
    EXPECT_LT(Math::FlatDistance(Rejoin("Rauf").Last<TargetInitialized>().spawn.position, goal), 0.001f);
}

TEST_F(AvatarSession, AStoredPlaceIsKeptWithinWhatTheCaptainHasUnlocked) {
    // Both parts of the stored place are out of bounds for a novice: map 7/1 falls back to 1/1,
    // and x 900 is pulled in to 178.
    const ScriptedCaptain& novice = Join("Acemi", {.map = "7/1", .x = 900, .z = 5, .veteran = false});
    EXPECT_EQ(novice.State().mapId, "1/1");
    EXPECT_EQ(novice.Position().x, 178);
    EXPECT_TRUE(novice.State().serverNewCaptain);
    EXPECT_FALSE(Join("Rauf").State().serverNewCaptain);
}

TEST_F(AvatarSession, ABorderIsCrossedOnlyByTheRulesAndChangesWhoSeesWhom) {
    ScriptedCaptain& rauf = Join("Rauf", {.x = 160, .veteran = false});
    const ScriptedCaptain& behind = Join("Geride");
    const ScriptedCaptain& ahead = Join("Ileride", {.map = "1/2"});
    // The notices say, in order: invalid map link, SV.3 needed for 3/1, only a neighbouring map
    // can be entered, and come closer to the border. At x 160 even the permitted neighbour 1/2 is
    // refused; at 175 it is accepted.
    const std::pair<std::string, std::string> refusals[] = {{"9/3", "Geçersiz harita bağlantısı."},
                                                            {"3/1", "3/1 için SV.3 gerekli."},
                                                            {"1/3", "Yalnızca komşu haritaya geçebilirsin."},
                                                            {"1/2", "Harita sınırına biraz daha yaklaş."}};
    for (const auto& [map, notice] : refusals) {
        Do(rauf, CmdChangeMap{map});
        EXPECT_EQ(rauf.Last<TargetMapChangeNotice>().reason, notice);
    }
    EXPECT_EQ(rauf.Count<TargetCorrectMap>(), 4);
    EXPECT_TRUE(behind.captains.contains(rauf.ShipId()));

    rauf.Send(CmdSetDestination{{175, 0, 0}});
    RunFor(3);
    Do(rauf, CmdChangeMap{"1/2"});
    // Leaving by the high-x edge brings the ship in at the low-x edge of the next map.
    EXPECT_EQ(rauf.Position().x, -170);
    // Sight has to end in both directions, hence the two lookups under one negation.
    EXPECT_FALSE(behind.captains.contains(rauf.ShipId()) || rauf.captains.contains(behind.ShipId()));
    EXPECT_TRUE(ahead.captains.contains(rauf.ShipId()) && rauf.captains.contains(ahead.ShipId()));
    Do(rauf, CmdChangeMap{"1/1"});
    EXPECT_EQ(rauf.Last<TargetMapChangeNotice>().reason, "Harita geçişi bekleme süresi devam ediyor.");
    // Read while the captain is still connected, so the crossing itself must have led to a save.
    EXPECT_EQ(Stored("Rauf").mapId, "1/2");
}

TEST_F(AvatarSession, CommandSpamDropsThatCaptainAlone) {
    ScriptedCaptain& rauf = Join("Rauf");
    const ScriptedCaptain& calm = Join("Sakin");
    for (int i = 0; i < 14; ++i) rauf.Send(CmdChangeMap{"1/2"});
    RunFor(1);
    EXPECT_FALSE(rauf.IsActive());
    EXPECT_TRUE(calm.IsActive());
    // Fourteen requests bring a single correction; the rest of the burst goes unanswered.
    EXPECT_EQ(rauf.Count<TargetCorrectMap>(), 1);
    EXPECT_EQ(CountLogged("category=map_spam"), 2);
    EXPECT_EQ(CountLogged("reason=command_spam score=10.0"), 1);
}

TEST_F(AvatarSession, ACaptainDroppedForSpamWhoComesBackIsHeardOfAFewTimesAndThenCounted) {
    const auto reported = [&] {
        return std::ranges::count_if(http->sent, [](const auto& sent) {
            return Text::Contains(sent->request.url, "/api/server/events") &&
                   Text::Contains(sent->request.body, R"("category":"security")");
        });
    };
    const auto spam = [&](ScriptedCaptain& captain) {
        for (int i = 0; i < 14; ++i) captain.Send(CmdChangeMap{"1/2"});
        RunFor(1);
        EXPECT_FALSE(captain.IsActive());
    };
    // Must stay above the burst, or nothing would be left out and the summary lines checked below
    // would not exist.
    constexpr int Drops = 6;
    constexpr int Heard = int(KeyedLogThrottle::Burst);
    for (int drop = 0; drop < Drops; ++drop) spam(drop == 0 ? Join("Rauf") : Rejoin("Rauf"));
    // Each of the drops heard of writes his first violation, the one that tripped and the disconnect.
    EXPECT_EQ(CountLogged("reason=command_spam"), Heard);
    EXPECT_EQ(CountLogged("category=map_spam"), 2 * Heard);
    EXPECT_EQ(reported(), 2 * Heard);

    spam(Join("Yeni"));
    // A newcomer is still reported in full after the other captain has used up his share, so the
    // limit is kept per player. The space after the id stops a longer id from matching.
    EXPECT_EQ(CountLogged(fmt::format("disconnect player={} ", PlayerId("Yeni"))), 1);
    EXPECT_EQ(reported(), 2 * Heard + 2);

    // The rest are counted, with the name of the one who caused them.
    RunFor(60);
    const std::string counted = fmt::format(": {} more in the last", Drops - Heard);
    const std::string named = fmt::format("left out of the log: all from {}", PlayerId("Rauf"));
    for (const std::string_view kind : {"[SECURITY] category=map_spam", "[SECURITY] Disconnects for command spam"})
        EXPECT_EQ(std::ranges::count_if(logged,
                                        [&](const std::string& line) {
                                            return line.starts_with(std::string(kind) + counted) &&
                                                   Text::Contains(line, named);
                                        }),
                  1)
            << kind;
}

TEST_F(AvatarSession, ARepeatedInitialisationStartsNoSecondLoad) {
    Enlist("Rauf");
    // Set before connecting, so that the load stalls halfway and the repeated command arrives
    // while it is still open.
    HoldAnswers("/upgrades/");
    ScriptedCaptain& first = Connect("Rauf");
    RunFor(2);
    Do(first, CmdInitialize{});
    EXPECT_EQ(CountLogged("initialize_spam"), 1);

    // A second login takes the half-loaded ship over, and is answered when that one load ends.
    const ScriptedCaptain& second = Connect("Rauf");
    RunFor(3);
    ReleaseAnswers();
    RunFor(2);
    EXPECT_EQ(second.ShipId(), first.ShipId());
    EXPECT_TRUE(second.IsInitialized());
    EXPECT_EQ(CountLogged("[SESSION_RESUME_INIT]"), 1);
    // Still one: the second login's own initialisation is not taken for spam.
    EXPECT_EQ(CountLogged("initialize_spam"), 1);
    EXPECT_EQ(http->Count("/upgrades/"), 1);
}

TEST_F(AvatarSession, AnUnreadableRecordEndsTheConnectionAndOverwritesNothing) {
    Enlist("Rauf", {.map = "4/1"});
    // The status reports success but the body is no record, so the server must not mistake it for
    // an empty one and start afresh. Returning nullopt lets other requests through.
    backend.interceptor = [](const Http::Request& request) {
        return Text::Contains(request.url, "/world/") ? std::optional(Http::Response{.status = 200, .body = "<html>"})
                                                      : std::nullopt;
    };
    const ScriptedCaptain& rauf = Connect("Rauf");
    EXPECT_TRUE(RunUntil([&] { return !rauf.IsActive(); }));
    backend.interceptor = nullptr;
    // The old map shows that the failed load wrote no defaults over the record.
    EXPECT_EQ(Rejoin("Rauf").State().mapId, "4/1");
}

TEST_F(AvatarSession, ASlowSaveNeitherMultipliesNorSwallowsTheLastOne) {
    ScriptedCaptain& rauf = Join("Rauf", {.x = -170, .z = 176});
    const int before = Saves();
    HoldAnswers("/world/");
    Do(rauf, CmdSetDestination{{170, 0, 176}});
    ReleaseAnswers();
    HoldAnswers("/world/");
    RunFor(9);
    EXPECT_EQ(Saves() - before, 1);

    RunFor(4);
    rauf.Disconnect();
    RunFor(1);
    ReleaseAnswers();
    RunFor(1);
    EXPECT_EQ(Saves() - before, 3);
    // The count alone would not show that the last save carried the position at the disconnect.
    EXPECT_NEAR(Stored("Rauf").positionX, rauf.Position().x, 1);
}

TEST_F(AvatarSession, AShipLeftInCombatWaitsForItsCaptainAndThenGoes) {
    ScriptedCaptain& rauf = Join("Rauf");
    // This takes a fifth of the ship's health, which is the 0.8 expected after the return and in
    // the stored record.
    ShipOf(rauf).ServerApplyNpcDamage(5000, 0);
    // Even one that was dropped for spam obeys its captain again.
    for (int i = 0; i < 14; ++i) rauf.Send(CmdChangeMap{"1/2"});
    RunFor(12);

    ScriptedCaptain& back = Rejoin("Rauf");
    // The same id means the captain got the waiting ship back, not a new one.
    EXPECT_EQ(back.ShipId(), rauf.ShipId());
    EXPECT_FLOAT_EQ(back.Last<TargetInitialized>().authoritativeHealth, 0.8f);
    back.Send(CmdSetDestination{{30, 0, 0}});
    RunFor(0.2);
    EXPECT_TRUE(ShipOf(back).IsServerMoving());

    back.Disconnect();
    // The ship is still there more than 31 seconds after the hit (12 + 0.2 + 19), so the wait does
    // not run from the damage. It ends between 19 and 21 seconds after this disconnect.
    RunFor(19);
    EXPECT_EQ(Net::Server::SpawnedCount(), 1U);
    RunFor(2);
    EXPECT_EQ(Net::Server::SpawnedCount(), 0U);
    EXPECT_FLOAT_EQ(Stored("Rauf").healthRatio, 0.8f);
}

TEST_F(AvatarSession, ALevelFromAnyBalanceReachesTheServer) {
    ScriptedCaptain& rauf = Join("Rauf", {.veteran = false});
    backend.Operate({"set-level", "Rauf", "2"});
    rauf.Send(CmdSetDestination{{0, 0, 40}});
    RunFor(2);
    EXPECT_EQ(rauf.State().serverPlayerLevel, 2);
}

TEST_F(AvatarSession, ACaptainWhoReturnsIsToldWhatWasPaidMeanwhile) {
    Join("Rauf").Disconnect();
    RunFor(1);
    backend.Operate({"grant", "Rauf", "gold", "4321"});
    // Fetched by the test while the captain is away, so this answer reaches no ship and the rejoin
    // has to bring the news of the gold.
    Await(HttpEconomyAuthority::GetServerAdminCommandsAsync(PlayerId("Rauf")));
    EXPECT_NE(Rejoin("Rauf").Last<TargetBonusMapChanged>().economyJson.find("4321"), std::string::npos);
}

TEST_F(AvatarSession, ATeleportTakesTheCaptainOutOfTheTutorialFirst) {
    ScriptedCaptain& rauf = Join("Rauf", {.map = "1/3", .x = 176, .z = 176});
    Do(rauf, CmdEnterTutorial{});
    Do(rauf, CmdRequestTutorialTarget{});
    EXPECT_EQ(rauf.State().mapId, "tutorial:" + PlayerId("Rauf"));
    EXPECT_EQ(rauf.npcs.size(), 1U);
    // A save forced inside the tutorial must keep the map the captain came from, since the
    // tutorial map belongs to this visit alone.
    ShipOf(rauf).ServerPersistNow();
    EXPECT_EQ(Stored("Rauf").mapId, "1/3");

    backend.Operate({"teleport", "Rauf", "4/1", "-176", "176"});
    RunFor(3);
    // The exit still names 1/3; only the initialisation after it carries the teleport's map, 4/1.
    EXPECT_EQ(rauf.Last<TargetExitTutorial>().destination, "1/3");
    EXPECT_EQ(rauf.Last<TargetInitialized>().authoritativeMap, "4/1");
    EXPECT_EQ(rauf.Position().x, -176);
    EXPECT_TRUE(rauf.npcs.empty());
}

TEST_F(AvatarSession, AnHonestCaptainIsNotDroppedOverABadNetwork) {
    // Set before joining, so the login has to survive the same losses.
    network->Conditions = {.loss = 0.25, .duplication = 0.25, .delay = 0.25, .jitter = 0.1};
    ScriptedCaptain& rauf = Join("Rauf");
    // The most that a client sends: a new destination every tenth of a second.
    for (int click = 0; click < 3000; ++click) {
        // Over 3000 rounds of two 0.05-second frames, this is five minutes of steady clicking.
        // Duplicated and late commands arrive in bunches and must not add up to a spam drop.
        rauf.Send(CmdSetDestination{{Random::Float(-170, 170), 0, Random::Float(-170, 170)}});
        RunFrame(0.05);
        RunFrame(0.05);
    }
    EXPECT_TRUE(rauf.IsActive()) << rauf.Failure();
}

}
}
