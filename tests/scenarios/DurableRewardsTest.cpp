/*
 * Checks that rewards for sunk captains and collected pearls are paid once, even when answers are
 * lost or the service restarts. LoseAnswersTo lets the backend act while hiding its reply, the
 * service keeps the reward on disk, and Restart then builds a new service that has to finish from
 * that file. AllBarrels and StopBrieflyAt move a ship around to find and collect barrels. The
 * tests also plant damaged files under the names that the services use.
 */
#include "engine/core/Guid.h"
#include "engine/io/Files.h"
#include "engine/physics/Collider.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/PvpRewardOutbox.h"
#include "online/session/SeaPearlWorld.h"
#include "support/ServerScenario.h"
#include "world/IslandWorldSystem.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;

class DurableRewards : public Testing::ServerScenario {
protected:
    /// Replaces the service with a new one, which knows only what the old one left on disk.
    template <class Service>
    void Restart() {
        // The owner is fetched while the old service still exists, because the new one has to be
        // added to the same entity. The frame in between lets the old one go first.
        Entity& network = Scene::First<Service>()->Owner();
        Scene::First<Service>()->Destroy();
        RunFrame();
        network.Add<Service>();
    }

    /// The backend acts on such requests, but its answer never arrives.
    void LoseAnswersTo(std::string urlPiece) {
        // The text is captured by value because the interceptor outlives this call.
        backend.interceptor = [this, urlPiece](const Http::Request& request) -> std::optional<Http::Response> {
            if (request.url.find(urlPiece) == std::string::npos) return std::nullopt;
            // Called for its effect on the backend's records; the answer itself is thrown away.
            backend.Answer(request);
            return Testing::TestBackend::Down(request);
        };
    }

    /// Shorter than the time that collecting takes.
    void StopBrieflyAt(ScriptedCaptain& captain, Vec3 point) {
        ShipOf(captain).Teleport({point.x, 0.52f, point.z}, {});
        RunFor(0.6);
    }

    // Visits a grid of 5 by 5 points, from -140 to 140 in steps of 70, and merges what is seen at
    // each. Keying by id counts a barrel once even if several stops show it. The ship is left at
    // the last point, 140, 140.
    std::map<std::string, Vec3> AllBarrels(ScriptedCaptain& captain) {
        std::map<std::string, Vec3> barrels;
        for (int x = -140; x <= 140; x += 70) {
            for (int z = -140; z <= 140; z += 70) {
                StopBrieflyAt(captain, Vec3(x, 0, z));
                RunFor(0.15);
                const auto seen = captain.Last<TargetPearlSnapshot>();
                for (size_t index = 0; index < seen.ids.size(); ++index)
                    barrels[seen.ids[index]] = seen.positions[index];
            }
        }
        return barrels;
    }

    int64_t Pearls(const std::string& name) {
        return Await(HttpEconomyAuthority::GetServerEconomyAsync(PlayerId(name)))->pearls;
    }
    // Counts the files that a test has planted as well as the outbox's own.
    size_t OutboxFiles() const { return Files::ListOldestFirst(outbox, "", ".json").size(); }

    const Files::Path outbox = dataFolder.Path() / "server-pvp-outbox";
    const Files::Path pearlJournal = dataFolder.Path() / "sea-pearl-pending-v1.json";
};

TEST_F(DurableRewards, TheOutboxTakesEachValidDeathOnce) {
    const std::string a = Guid::NewText(), b = Guid::NewText(), life = Guid::NewText();
    // In turn: a captain who sinks himself, a map where the kill is not accepted, a text that is
    // no map, an attacker whose id is no Guid, and an operation that would lead out of the folder
    // if used as a file name.
    const PendingPvpReward invalid[] = {{a, a, life, "3/1"},
                                        {a, b, life, "1/1"},
                                        {a, b, life, "bonus:red:" + b},
                                        {"load-test-1", b, life, "3/1"},
                                        {a, b, "../x", "3/1"}};
    for (const auto& kill : invalid)
        EXPECT_FALSE(PvpRewardOutbox::TryQueue(kill.attacker, kill.victim, kill.operation, kill.map))
            << Json::Write(kill);

    // Queueing the same kill again succeeds but adds no second file. The same life claimed by
    // another attacker is refused.
    EXPECT_TRUE(PvpRewardOutbox::TryQueue(a, b, life, "3/1"));
    EXPECT_TRUE(PvpRewardOutbox::TryQueue(a, b, life, "3/1"));
    EXPECT_FALSE(PvpRewardOutbox::TryQueue(Guid::NewText(), b, life, "3/1"));
    EXPECT_EQ(OutboxFiles(), 1u);
}

TEST_F(DurableRewards, AKillIsPaidOnceAcrossLostAnswersARestartAndDamagedNeighbours) {
    const ScriptedCaptain& rauf = Join("Rauf", {.map = "3/1"});
    Enlist("Piri");
    const PendingPvpReward kill{PlayerId("Rauf"), PlayerId("Piri"), Guid::NewText(), "3/1"};
    Files::WriteAtomically(outbox / "broken.json", "{");
    Files::WriteAtomically(outbox / "misnamed.json", Json::Write(kill));
    // One sound but for its size, which no record of the outbox's own reaches, and one of a captain who sank himself.
    const PendingPvpReward padded{kill.attacker, kill.victim, Guid::NewText(), kill.map};
    const PendingPvpReward suicide{kill.attacker, kill.attacker, Guid::NewText(), kill.map};
    // A record belongs in a file named after its operation in compact form, which is why the same
    // record in misnamed.json does not count.
    const auto fileOf = [&](const PendingPvpReward& record) {
        return outbox / (Guid::Parse(record.operation)->ToCompactString() + ".json");
    };
    // Trailing spaces keep the JSON valid, so size is the one thing wrong with this record.
    Files::WriteAtomically(fileOf(padded), Json::Write(padded) + std::string(3000, ' '));
    Files::WriteAtomically(fileOf(suicide), Json::Write(suicide));
    LoseAnswersTo("pvp");
    ASSERT_TRUE(PvpRewardOutbox::TryQueue(kill.attacker, kill.victim, kill.operation, kill.map));
    // Three attempts, with pauses of 5, 10 and 15 seconds behind them.
    RunFor(36);
    EXPECT_EQ(CountLogged("PvP reward remains queued"), 3);

    backend.interceptor = nullptr;
    Restart<PvpRewardOutbox>();
    RunFor(2);
    // The four planted files stay where they are, and the paid kill's own file is gone.
    EXPECT_EQ(OutboxFiles(), 4u);
    EXPECT_EQ(rauf.Count<TargetPvpSinkReward>(), 1);
    // The backend had already acted on the requests whose answers were lost, so a repeated
    // operation must not add points again.
    EXPECT_EQ(Await(HttpEconomyAuthority::GetServerPvpAsync(kill.attacker))->permanentPoints, 10);
}

TEST_F(DurableRewards, ABarrelOnOpenWaterIsCollectedByStayingAndReappearsFarAway) {
    ScriptedCaptain& rauf = Join("Rauf", {.map = "4/1", .x = -170, .z = -170});
    const auto barrels = AllBarrels(rauf);
    ASSERT_EQ(barrels.size(), 11u);
    for (const auto& [id, position] : barrels) EXPECT_FALSE(World::IslandWorldSystem::IsBlocked(position, "4/1", 2));
    const auto [id, position] = *barrels.begin();

    // The three stops at the barrel add up to 1.8 seconds, longer than the single stay of 1.6
    // below that does collect it. Moving 5 away in between has to start the count afresh, so the
    // balance stays at 25.
    for (int pass = 0; pass < 3; ++pass) {
        StopBrieflyAt(rauf, position);
        StopBrieflyAt(rauf, position + Vec3(5, 0, 0));
    }
    EXPECT_EQ(Pearls("Rauf"), 25);

    StopBrieflyAt(rauf, position);
    RunFor(1);
    EXPECT_EQ(rauf.Last<TargetPearlCollected>().id, id);
    EXPECT_EQ(Pearls("Rauf"), 26);
    auto after = AllBarrels(rauf);
    // With the known ids removed, what remains is the replacement, which comes under a new id.
    std::erase_if(after, [&](const auto& barrel) { return barrels.contains(barrel.first); });
    ASSERT_EQ(after.size(), 1u);
    EXPECT_GE(Math::FlatDistance(after.begin()->second, position), 40);
}

TEST_F(DurableRewards, BarrelsKeepClearOfTheShipsOfTheirOwnMapAlone) {
    ScriptedCaptain& rauf = Join("Rauf", {.map = "4/1", .x = -170, .z = -170});
    const ScriptedCaptain& piri = Join("Piri", {.map = "1/1"});
    // Hulls as wide as the sea: a pirate over the west half of 4/1, and a pirate and a captain over all of 1/1, which
    // is the map that the server itself shows.
    const auto widen = [](Entity& ship, Vec3 center, float width) {
        ship.SetPosition(center);
        ship.Get<BoxCollider>()->size = {width, 2.6f, 400};
    };
    // A width of 180 around x -90 covers x from -180 to 0, so barrels on 4/1 must lie east of it.
    // The hulls on 1/1 reach from -200 to 200 and would leave no room at all if they counted here.
    widen(MoorPirate(rauf).Owner(), {-90, 0, 0}, 180);
    widen(MoorPirate(piri).Owner(), {}, 400);
    widen(ShipOf(piri).Owner(), {}, 400);
    // Comes after the widening, so that the new service places its barrels with these hulls
    // already there.
    Restart<SeaPearlWorld>();

    const auto barrels = AllBarrels(rauf);
    ASSERT_EQ(barrels.size(), 11u);
    for (const auto& [id, position] : barrels) EXPECT_GT(position.x, 1) << "a barrel inside the pirate";
}

TEST_F(DurableRewards, APearlIsPaidOnceAcrossLostAnswersAndARestart) {
    ScriptedCaptain& rauf = Join("Rauf");
    const Vec3 barrel = AllBarrels(rauf).begin()->second;
    LoseAnswersTo("grant");
    StopBrieflyAt(rauf, barrel);
    RunFor(5);
    // The barrel is collected, but without an answer the reward has to stay in the journal.
    EXPECT_EQ(SeaPearlJournal(pearlJournal).Rewards().size(), 1u);

    backend.interceptor = nullptr;
    Restart<SeaPearlWorld>();
    RunFor(2);
    EXPECT_TRUE(SeaPearlJournal(pearlJournal).Rewards().empty());
    // One more than the starting 25, although the grant reached the backend both before and after
    // the restart.
    EXPECT_EQ(Pearls("Rauf"), 26);
}

TEST_F(DurableRewards, ADamagedPearlJournalSwitchesPearlsOffAndIsLeftAlone) {
    // Well-formed JSON whose player id is no valid one, so the content has to be checked and not
    // just the syntax.
    const std::string damaged = R"({"rewards":[{"id":")" + Guid::NewText() + R"(","playerId":"nobody"}]})";
    Files::WriteAtomically(pearlJournal, damaged);
    const ScriptedCaptain& rauf = Join("Rauf");
    RunFor(2);
    EXPECT_EQ(rauf.Count<TargetPearlSnapshot>(), 0);
    EXPECT_EQ(CountLogged("SeaPearl journal unavailable"), 1);
    // The file must keep its exact text, not be replaced by an empty journal.
    EXPECT_EQ(Files::Read(pearlJournal), damaged);
}

}
}
