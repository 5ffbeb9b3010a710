/*
 * Saves world states, captains' snapshots and islands on a local backend, partly through the
 * client's Api calls and partly as raw requests, and reads back what was stored. Save, Stored and
 * Poll act for the fixture's captain; Poll fetches the commands that an operator's teleport leaves
 * waiting. Apart from the spy's test, the outcome hangs on revisions: old, equal or invented ones
 * are sent to see which record wins.
 */
#include "local_backend/BackendFixture.h"
#include "online/backend/records/ReportRecords.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;

class BackendSaves : public Testing::BackendFixture {
protected:
    int64_t Save(std::string map, int64_t revision) {
        return Await(Api::SaveServerWorldAsync(
            id,
            {.mapId = std::move(map), .positionX = -12, .positionZ = 34, .healthRatio = 0.5f, .revision = revision}));
    }
    WorldState Stored() { return Await(Api::GetServerWorldAsync(id)).value(); }
    size_t Poll() { return Await(Api::GetServerAdminCommandsAsync(id))->commands.size(); }
};

// The backend counts revisions itself: three world saves end at 3 although 77 was sent. Snapshots
// do the same: 9 over nothing stored makes 1, then 1 makes 2, and the identical snapshot sent with
// 7 leaves 2.
TEST_F(BackendSaves, NoSaveIsRefusedOverItsRevision) {
    for (const int64_t revision : {0, 0, 77}) EXPECT_GT(Save("1/2", revision), 0);
    EXPECT_EQ(Stored().revision, 3);

    Send("PUT", "/api/player/state", R"({"revision":9,"state":{"Gold":1}})");
    Send("PUT", "/api/player/state", R"({"revision":1,"state":{"Gold":999,"Future":[1]}})");
    Send("PUT", "/api/player/state", R"({"revision":7,"state":{"Gold":999,"Future":[1]}})");
    EXPECT_EQ(Send("GET", "/api/player/state").body, R"({"revision":2,"state":{"Gold":999,"Future":[1]}})")
        << "the same snapshot again is no change";
    // The 999 gold in the snapshot is the client's claim and does not reach the wallet.
    EXPECT_EQ(Wallet().gold, 0);
}

TEST_F(BackendSaves, ASnapshotFromRevisionZeroNeverReplacesAStoredOne) {
    const Http::Response first = Send("PUT", "/api/player/state", R"({"revision":0,"state":{"Level":5}})");
    EXPECT_EQ(first.body, R"({"revision":1})") << "there was none to replace";

    const Http::Response refused = Send("PUT", "/api/player/state", R"({"revision":0,"state":{"Level":1}})");
    EXPECT_EQ(refused.status, LocalBackend::Conflict);
    EXPECT_EQ(refused.body, R"({"revision":1})");
    EXPECT_EQ(Send("GET", "/api/player/state").body, R"({"revision":1,"state":{"Level":5}})");
}

TEST_F(BackendSaves, ATeleportSurvivesTheSavesThatRaceWithIt) {
    const int64_t old = Save("1/1", 0);
    backend.Operate({"teleport", "Rauf", "2/2", "-5", "7"});
    EXPECT_EQ(Poll(), 1U);
    EXPECT_EQ(Poll(), 0U);

    // This save still names the place left behind, so the teleport stands and only the rest, such
    // as the health, is taken over. The revision returned is newer, and saving with it from 1/1
    // shows that the client has not moved.
    const int64_t adopted = Save("1/1", old);
    Save("1/1", adopted);
    EXPECT_EQ(Poll(), 1U) << "queued again, as nobody has read the new place";
    EXPECT_EQ(std::tuple(Stored().mapId, Stored().positionX, Stored().healthRatio), std::tuple("2/2", -5, 0.5f));

    Save("1/1", old);
    EXPECT_EQ(Stored().mapId, "2/2") << "a save that was still on its way";
    // The revision is just as old, but the map is not the one left behind, so the save is taken.
    Save("2/3", old);
    EXPECT_EQ(Stored().mapId, "2/3") << "never refused for good";
    EXPECT_EQ(Poll(), 0U);
}

TEST_F(BackendSaves, TheSpySeesOnlyCaptainsAtSeaAndOnlyPublicMaps) {
    GameSession::Begin(backend.Register("Mara"));
    Save("bonus:red:" + id, 0);
    EXPECT_EQ(Read<SpyResult>("/api/spy?target=rauf").mapId, "");
    // Polling is what puts the captain at sea for the spy. The private bonus map is then reported
    // as 1/1, with the saved Z of 34 as coordinateY.
    Poll();
    for (const std::string& target : {std::string("RAUF"), std::string("100"), id}) {
        const auto report = Read<SpyResult>("/api/spy?target=" + target);
        EXPECT_EQ(std::tuple(report.online, report.mapId, report.coordinateY), std::tuple(true, "1/1", 34));
    }
    RunFrame(Tuning::PresenceSeconds);
    EXPECT_FALSE(Read<SpyResult>("/api/spy?target=Rauf").online);
    EXPECT_EQ(Send("GET", "/api/spy?target=Nobody").status, NotFound);
}

TEST_F(BackendSaves, AnOlderIslandNeverReplacesANewerOne) {
    const std::vector<float> towers(12, 199'999'984.0f);
    EXPECT_TRUE(Await(Api::SaveServerFleetIslandAsync({"5/1", "f", "Kartallar", "KRT", towers, 8})));
    // Revision 7 against the stored 8 is answered as a success but changes nothing; set-towers
    // later raises 8 to 9.
    EXPECT_TRUE(Await(Api::SaveServerFleetIslandAsync({"5/1", "", "", "", towers, 7})));
    EXPECT_FALSE(Await(Api::SaveServerFleetIslandAsync({"4/1", "", "", "", towers, 1})));
    EXPECT_EQ(Await(Api::GetServerFleetIslandsAsync())->islands.at(0).towerHealth, towers);

    backend.Operate({"set-towers", "5/1", "100"});
    const FleetIslandStateData island = Await(Api::GetServerFleetIslandsAsync())->islands.at(0);
    EXPECT_EQ(std::tuple(island.ownerTag, island.towerHealth.at(11), island.revision), std::tuple("KRT", 100, 9));
}

}
}
