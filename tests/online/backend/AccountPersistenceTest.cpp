/*
 * Runs the component that loads and saves a captain's account against a test backend, and reads
 * the requests it sent to see what it believed. A load joins the stored snapshot, which carries
 * choices, with the backend's own figures, which overrule it. Saving starts only after a complete
 * load and carries the revision last read, so the first save shows which state the component took
 * up. Many tests use an interceptor to falsify answers, or change the session while a request is
 * under way.
 */
#include "online/backend/AutomaticAccountPersistence.h"

#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Model.h"
#include "engine/net/Manager.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpAccountDataService.h"
#include "quests/NewCaptainTutorial.h"
#include "support/ServerScenario.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShipDesignController.h"

namespace Galeborne::Online {
namespace {

class AccountPersistence : public Testing::EngineTest {
protected:
    // Leaves the backend with 700 gold and, at revision 1, a snapshot that claims 999,999 gold and
    // a single gunpowder, so a test can tell which source a value came from. The requests made
    // here are cleared, as Saves would count this PUT too.
    AccountPersistence() {
        GameSession::Begin(rauf);
        backend.Operate({"grant", "Rauf", "gold", "700"});
        Await(HttpAccountDataService().SaveAsync(
            "", {.Initialized = true, .Gold = 999'999, .Gunpowder = 1, .GunpowderActive = true}));
        http->sent.clear();
    }

    AutomaticAccountPersistence& Start() { return ship.Add<AutomaticAccountPersistence>(); }

    // Returns the saves in the order they were sent, including those refused or not yet answered.
    // A body that cannot be read throws instead of being skipped.
    std::vector<StateRequest> Saves() const {
        std::vector<StateRequest> saves;
        for (const auto& exchange : http->sent)
            if (exchange->request.method == "PUT")
                saves.push_back(Json::Read<StateRequest>(exchange->request.body).value());
        return saves;
    }

    // The order of these members matters: Rauf is registered through the backend, and the
    // components are added to the ship.
    Testing::TestBackend backend{*http};
    const AuthResult rauf = backend.Register("Rauf");
    Entity& ship = Scene::Create("PlayerShip");
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    Combat::MarketSystem& market = ship.Add<Combat::MarketSystem>();
};

TEST_F(AccountPersistence, TheSnapshotRestoresChoicesAndTheBackendOverrulesItsFigures) {
    const auto& persistence = Start();
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    EXPECT_TRUE(market.GunpowderActive());
    // The snapshot's 1 gives way to the backend's 25, while the choice to have gunpowder active
    // comes from the snapshot alone.
    EXPECT_EQ(market.Gunpowder(), 25);
    EXPECT_EQ(wallet.Gold(), 700);

    RunFor(11);
    ASSERT_EQ(Saves().size(), 2U);
    EXPECT_EQ(Saves()[0].revision, 1);
    EXPECT_EQ(Saves()[0].state->Gold, 700);
    EXPECT_EQ(Saves()[0].state->Swords, 5) << "the default of a missing component";
}

// One component meets both failures in turn, a status of 500 and a success with an unreadable
// body. Had it saved in the meantime, its defaults would have replaced the stored choices.
TEST_F(AccountPersistence, ASnapshotThatCouldNotBeReadIsReadAgainBeforeTheAccountCountsAsLoaded) {
    const auto& persistence = Start();
    for (const Http::Response& failure : {Http::Response{.status = 500}, {.status = 200, .body = "rubbish"}}) {
        backend.interceptor = [&](const Http::Request& request) {
            return request.url.ends_with("/state") ? std::optional(failure) : std::nullopt;
        };
        RunFor(12);
        EXPECT_FALSE(persistence.IsLoaded()) << failure.body;
        EXPECT_EQ(wallet.Gold(), 700) << "the backend's own figures need no snapshot";
        EXPECT_TRUE(Saves().empty());
    }
    // Has to come right after the loop: the interceptor refers to a failure that no longer exists.
    backend.interceptor = nullptr;
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    // True only because the snapshot was read in the end; the default is off.
    EXPECT_TRUE(Saves()[0].state->GunpowderActive);
    EXPECT_EQ(Saves()[0].state->Gold, 700);
}

// An empty result means that the answer is unknown and must be asked for again. Revision 0 is a
// real answer, that nothing is stored, and gives a snapshot of defaults with 0 gold. Mixing up the
// two would let a garbled reply pass for a new captain.
TEST_F(AccountPersistence, OnlyARecordSaysWhetherASnapshotIsStored) {
    const std::pair<std::string_view, std::optional<int32_t>> answers[] = {
        {"", std::nullopt},    {"null", std::nullopt},   {"rubbish", std::nullopt},
        {"[1]", std::nullopt}, {R"({"revision":0})", 0}, {R"({"revision":4,"state":{"Initialized":true,"Gold":5}})", 5},
    };
    for (const auto& [body, gold] : answers) {
        backend.interceptor = [body](const Http::Request&) {
            return std::optional(Http::Response{.status = 200, .body = std::string(body)});
        };
        const auto snapshot = Await(HttpAccountDataService().LoadAsync(""));
        ASSERT_EQ(snapshot.has_value(), gold.has_value()) << body;
        if (gold) EXPECT_EQ(snapshot->Gold, *gold) << body;
    }

    backend.interceptor = nullptr;
    GameSession::Begin(backend.Register("Mara"));
    const auto none = Await(HttpAccountDataService().LoadAsync(""));
    ASSERT_TRUE(none.has_value()) << "the backend's answer for a captain with nothing stored";
    EXPECT_FALSE(none->Initialized);
}

TEST_F(AccountPersistence, ASnapshotStoredElsewhereAfterThisOneReadNoneIsReadRatherThanReplaced) {
    GameSession::Begin(backend.Register("Mara"));
    const auto& persistence = Start();
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    // Stands for another client that stores first: the component still believes in revision 0,
    // while the backend now holds 1. The requests are cleared because this save is a PUT as well.
    Await(HttpAccountDataService().SaveAsync("", {.Initialized = true, .Gunpowder = 3, .GunpowderActive = true}));
    http->sent.clear();

    // Gunpowder becomes active only when the component reads again after its refusal. The next
    // save then starts from revision 1, and six more seconds bring just one more.
    ASSERT_TRUE(RunUntil([&] { return market.GunpowderActive(); }));
    EXPECT_EQ(Saves().size(), 1U) << "the save from revision 0 that was refused";
    ASSERT_TRUE(RunUntil([&] { return Saves().size() == 2; }));
    RunFor(6);
    ASSERT_EQ(Saves().size(), 3U) << "neither a loop of refusals nor of loads";
    EXPECT_EQ(Saves()[1].revision, 1);
    EXPECT_TRUE(Saves()[2].state->GunpowderActive);
    const auto stored = Await(HttpAccountDataService().LoadAsync(""));
    EXPECT_TRUE(stored->GunpowderActive);
}

TEST_F(AccountPersistence, AStoreThatRefusesASaveForASnapshotIsNotBelievedWhenItAnswersThatItHoldsNone) {
    // Only reading is falsified. Saves still reach the real backend, which holds revision 1 and so
    // refuses one from revision 0.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (request.method != "GET" || !request.url.ends_with("/api/player/state")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"revision":0})"};
    };
    const auto& persistence = Start();
    // The refusal proves that something is stored, so the repeated answer of revision 0 is not
    // accepted as a load. Thirty seconds would have been enough for several saves.
    RunFor(30);
    EXPECT_EQ(Saves().size(), 1U) << "the save from revision 0 that was refused";
    EXPECT_FALSE(persistence.IsLoaded());

    backend.interceptor = nullptr;
    ASSERT_TRUE(RunUntil([&] { return Saves().size() == 2; }));
    EXPECT_EQ(Saves()[1].revision, 1);
    EXPECT_TRUE(Saves()[1].state->GunpowderActive);
}

TEST_F(AccountPersistence, AnotherCaptainWithNothingStoredIsLoadedAfterASaveOfTheFirstWasRefused) {
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (request.method != "GET" || !request.url.ends_with("/api/player/state")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"revision":0})"};
    };
    const auto& persistence = Start();
    ASSERT_TRUE(RunUntil([&] { return Saves().size() == 1; }));
    // The save has only been sent at this point; the second lets its refusal arrive and undo the
    // load.
    RunFor(1);
    ASSERT_FALSE(persistence.IsLoaded()) << "the save of Rauf's that was refused";

    backend.interceptor = nullptr;
    GameSession::Begin(backend.Register("Mara"));
    // Mara truly has nothing stored. The doubt raised by Rauf's refusal must end with his session,
    // or her account would never count as loaded.
    EXPECT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
}

TEST_F(AccountPersistence, ASaveAnsweredAfterTheCaptainSignedInAgainLeavesTheRevisionOfTheNewLoad) {
    using namespace BackendRequest;
    const auto& persistence = Start();
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    // Without its responder the test's HTTP leaves requests unanswered, so the next save stays
    // open for as long as the test needs.
    auto answering = std::exchange(http->responder, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    const std::shared_ptr<Http::Exchange> late = http->sent.back();
    // The backend stores the save and moves from 1 to 2, but the component is not told yet.
    const Http::Response stored = backend.Answer(late->request);
    ASSERT_EQ(stored.body, R"({"revision":2})");

    GameSession::End();
    RunFor(1);
    // Raises the stored revision to 3 while nobody is signed in, hence the explicit token. The
    // different quest index matters, as an identical snapshot would not count as a change.
    backend.Answer(WithBearer(Put("/api/player/state", StateRequest{2, {{.Initialized = true, .QuestIndex = 7}}}),
                              rauf.AccessToken));
    http->responder = std::move(answering);
    GameSession::Begin(rauf);
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    // The answer to the first session's save arrives now and names revision 2. Taking it over
    // would make the next save start from 2 instead of the 3 just loaded.
    late->response = stored;
    http->sent.clear();
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].revision, 3) << "as read when the captain signed in again";
}

TEST_F(AccountPersistence, ACompletedTutorialStaysCompletedUntilTheTutorialHasTakenUpTheAccount) {
    using namespace BackendRequest;
    backend.Answer(
        AsCaptain(Put("/api/player/state", StateRequest{1, {{.Initialized = true, .TutorialCompleted = true}}})));
    // A disabled tutorial does not get to take up the account, so its own state still says not
    // completed. The save has to repeat the loaded value instead of that one.
    ship.Add<Quests::NewCaptainTutorial>().SetEnabled(false);
    Start();
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    EXPECT_TRUE(Saves()[0].state->TutorialCompleted);
}

TEST_F(AccountPersistence, OneAccountLeavesNothingToTheNext) {
    const auto& persistence = Start();
    // Stops as soon as the figures have been asked for, so that the sign-out comes before their
    // answer is used.
    ASSERT_TRUE(RunUntil([&] { return http->Count("/api/economy") > 0; }));
    GameSession::End();
    RunFor(6);
    EXPECT_NE(wallet.Gold(), 700) << "an answer that came after the sign-out";
    EXPECT_FALSE(persistence.IsLoaded());

    GameSession::Begin(backend.Register("Mara"));
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].revision, 0);
    EXPECT_EQ(Saves()[0].state->Gold, 0);
}

TEST_F(AccountPersistence, ANewAccountDoesNotInheritTheLastOnesChoices) {
    const auto& persistence = Start();
    auto& design = ship.Add<World::PlayerShipDesignController>();
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    wallet.AddReward(0, 1'000'000);
    const World::ShipDesignDefinition& elite = World::ShipDesignCatalog::All().front();
    // A single triangle is provided under the design's resource path, so Apply finds a model
    // without an asset file.
    const MeshData hull{.Vertices = {{{0, 0, 0}}, {{1, 1, 1}}, {{1, 0, 0}}}, .Indices = {0, 1, 2}};
    Assets::Provide(elite.ResourcePath,
                    std::make_shared<Model>(Model{.Nodes = {{.Shape = Mesh::Create("hull", hull)}}}));
    ASSERT_TRUE(design.Apply(elite));

    // Changes captains with no sign-out between. The check that follows runs before another frame,
    // so the account must stop counting as loaded at once.
    GameSession::Begin(backend.Register("Mara"));
    EXPECT_FALSE(persistence.IsLoaded());
    ASSERT_TRUE(RunUntil([&] { return !Saves().empty(); }));
    EXPECT_EQ(Saves()[0].state->SelectedShipDesignId, "");
    EXPECT_FALSE(Saves()[0].state->GunpowderActive);
}

TEST_F(AccountPersistence, ALoadCutShortLeavesNothingToTheNextAccount) {
    // The snapshot arrives and switches gunpowder on, but the unreadable figures keep the load
    // from completing. What was restored halfway must still be cleared for the next captain.
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (request.url.ends_with("/api/economy")) return Http::Response{.status = 200, .body = "rubbish"};
        return std::nullopt;
    };
    const auto& persistence = Start();
    ASSERT_TRUE(RunUntil([&] { return market.GunpowderActive(); }));
    RunFor(1);
    ASSERT_FALSE(persistence.IsLoaded());

    backend.interceptor = nullptr;
    GameSession::Begin(backend.Register("Mara"));
    RunFor(11);
    EXPECT_FALSE(Saves().at(0).state->GunpowderActive);
}

using AccountPersistenceAtSea = Testing::ServerScenario;

TEST_F(AccountPersistenceAtSea, ALateSnapshotLeavesTheServersMapAndCrewAlone) {
    Entity& ship = Scene::Create("PlayerShip");
    const auto& crew = ship.Add<Combat::CrewSystem>();
    const AuthResult rauf = Enlist("Rauf", {.map = "3/1"});
    Net::Manager::Instance()->StopHost();
    Net::Manager::Instance()->StartHost();
    GameSession::Begin(rauf);
    // The snapshot names another map, level 1 and column 2, and 9 pirates, so either value showing
    // up later would prove that it overruled the server.
    Await(HttpAccountDataService().SaveAsync("",
                                             {.Initialized = true, .MapLevel = 1, .MapColumn = 2, .PirateRookie = 9}));
    ASSERT_TRUE(RunUntil([] { return World::MapWorldManager::CurrentMapId() == "3/1"; }));
    RunFor(1);

    // Added only once the server has placed the captain on 3/1, which makes the snapshot the later
    // of the two.
    const auto& persistence = ship.Add<AutomaticAccountPersistence>();
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    EXPECT_EQ(World::MapWorldManager::CurrentMapId(), "3/1");
    EXPECT_EQ(crew.Pirates(), 5);
}

}
}
