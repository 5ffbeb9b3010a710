/*
 * Puts a captain with a stored record through sign-ins during which the client cannot read it, and
 * checks that neither the tutorial nor a save replaces what the backend holds. An interceptor
 * spoils chosen reads while saves could still pass, so a missing save is the client's own
 * restraint. Afterwards the interceptor is removed and the client must load, save again and keep
 * the old level. The checks compare the requests the client sent with the record read straight
 * from the backend.
 */
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/net/Manager.h"
#include "engine/text/Text.h"
#include "online/backend/AutomaticAccountPersistence.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "quests/NewCaptainTutorial.h"
#include "quests/QuestManager.h"
#include "support/ServerScenario.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {
namespace {

/// A captain of level 5 who has finished the tutorial on another device signs in here while the backend does not
/// answer this client for half a minute. The game server reaches it all the while.
class AccountOutage : public Testing::ServerScenario {
protected:
    AccountOutage() {
        // Accounts made from now on are young enough for the tutorial.
        Clock::Advance(DateTime::FromCivil(2026, 10, 7).SecondsSince(Clock::UtcNow()));
        // The ship and its components are member initialisers, so they already exist when the host
        // stops and starts here.
        Net::Manager::Instance()->StopHost();
        Net::Manager::Instance()->StartHost();
        Engine::Presenting.Subscribe(this, [this] {
            using World::MapWorldManager;
            // Accumulates over the presented frames, so a tutorial that starts and ends again
            // before a test looks is still noticed.
            tutorialStarted |= tutorial.IsActive() || MapWorldManager::IsTutorialMapId(MapWorldManager::CurrentMapId());
        });
    }

    // The subscribed callback uses this fixture, so it must be gone before the members are.
    ~AccountOutage() override { Engine::Presenting.Unsubscribe(this); }

    /// As the other device left it.
    const AuthResult& Veteran(const std::string& name) {
        using namespace BackendRequest;
        const AuthResult& account = Enlist(name, {.veteran = false});
        // The level is set on the backend as well as in the saved state below, so both agree on 5.
        backend.Operate({"set-level", name, "5"});
        const PlayerAccountSnapshot stored{.Initialized = true, .TutorialCompleted = true, .Level = 5};
        // Saves against revision 0, the state of an account with no record yet. The stored record
        // then has revision 1, which the outage tests rely on.
        backend.Answer(WithBearer(Put("/api/player/state", StateRequest{0, stored}), account.AccessToken));
        return account;
    }

    StateResponse Stored(const AuthResult& account) {
        using namespace BackendRequest;
        // Asks the backend directly, so the record can be read even while the same request from
        // the client is made to fail.
        const Http::Response answer = backend.Answer(WithBearer(Get("/api/player/state"), account.AccessToken));
        return Json::Read<StateResponse>(answer.body).value();
    }

    static bool IsSave(const std::shared_ptr<Http::Exchange>& exchange) {
        // Reads and saves share one address, so the method has to be compared as well.
        return exchange->request.method == "PUT" && exchange->request.url.ends_with("/api/player/state");
    }

    // Counts from the start of the test; compare with an earlier count to find new saves.
    int Saves() const { return int(std::ranges::count_if(http->sent, IsSave)); }

    StateRequest LastSave() const {
        // Searches from the newest request back. At least one save must have been sent, because
        // the result is dereferenced unchecked.
        const auto last = std::ranges::find_if(http->sent.rbegin(), http->sent.rend(), IsSave);
        return Json::Read<StateRequest>((*last)->request.body).value();
    }

    /// For 30 seconds the client's reads whose address holds one of the pieces fail; its saves would pass.
    void SignInWhileUnread(const std::string& name, std::vector<std::string_view> failing) {
        const AuthResult& account = Veteran(name);
        ASSERT_EQ(Stored(account).revision, 1);
        // The list is captured by reference, so the interceptor has to be removed before this
        // method returns.
        backend.interceptor = [&failing](const Http::Request& request) -> std::optional<Http::Response> {
            const bool fails =
                request.method == "GET" && !Text::Contains(request.url, "/api/server/") &&
                std::ranges::any_of(failing, [&](auto piece) { return Text::Contains(request.url, piece); });
            return fails ? std::optional(Testing::TestBackend::Down(request)) : std::nullopt;
        };
        GameSession::Begin(account);
        RunFor(30);
        EXPECT_FALSE(persistence.IsLoaded());
        EXPECT_EQ(quests.Toast().Message(), "KAPTAN KAYDIN YÜKLENİYOR...");
        EXPECT_TRUE(quests.Toast().IsShowing());
        // A save would have passed, so zero means the client held back. Saving now would put a
        // fresh captain's state over the stored one.
        EXPECT_EQ(Saves(), 0);
        EXPECT_EQ(Stored(account).revision, 1);

        backend.interceptor = nullptr;
        ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
        // Leaves time for a save to follow the load; the checks below then cover what was written
        // back, not just what was read.
        RunFor(12);
        EXPECT_GT(Saves(), 0);
        EXPECT_FALSE(tutorialStarted);
        EXPECT_TRUE(tutorial.HasCompletedForCurrentAccount());
        EXPECT_EQ(wallet.Level(), 5);
        EXPECT_FALSE(quests.Toast().IsShowing());
        const StateResponse stored = Stored(account);
        EXPECT_TRUE(stored.state->TutorialCompleted);
        EXPECT_EQ(stored.state->Level, 5);
    }

    // Declaration order matters: the components below are added to this entity while the members
    // are being initialised.
    Entity& ship = Scene::Create("PlayerShip");
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    Quests::QuestManager& quests = ship.Add<Quests::QuestManager>();
    Quests::NewCaptainTutorial& tutorial = ship.Add<Quests::NewCaptainTutorial>();
    AutomaticAccountPersistence& persistence = ship.Add<AutomaticAccountPersistence>();
    bool tutorialStarted = false;
};

// Signed in here, back at the login screen while another device saves, and in again while the backend's read answers
// with something that is no record.
TEST_F(AccountOutage, ACaptainWhoseSnapshotReadsAsNothingWhenHeSignsInAgainKeepsWhatAnotherDeviceSaved) {
    using namespace BackendRequest;
    const AuthResult& account = Veteran("Donen");
    GameSession::Begin(account);
    ASSERT_TRUE(RunUntil([&] { return persistence.IsLoaded(); }));
    RunFor(6);
    GameSession::End();
    RunFor(1);
    // Read after signing out, so that it includes the saves of the first session. The other device
    // saves on top of it and makes the record read + 1.
    const int64_t read = Stored(account).revision;
    // Quest 7 and this design are unknown to the client here, so a save from its old state would
    // show up as a lost value.
    const PlayerAccountSnapshot elsewhere{
        .Initialized = true, .TutorialCompleted = true, .Level = 5, .QuestIndex = 7, .SelectedShipDesignId = "elit2"};
    backend.Answer(WithBearer(Put("/api/player/state", StateRequest{read, elsewhere}), account.AccessToken));
    const int savesBefore = Saves();

    // All three come with status 200, so the status alone cannot tell the client that the read
    // failed: no body, a JSON null, and a page that is not JSON.
    for (const std::string_view body : {"", "null", "<html>Bakımdayız</html>"}) {
        backend.interceptor = [body](const Http::Request& request) -> std::optional<Http::Response> {
            if (request.method != "GET" || !request.url.ends_with("/api/player/state")) return std::nullopt;
            return Http::Response{.status = 200, .body = std::string(body)};
        };
        GameSession::Begin(account);
        RunFor(12);
        EXPECT_FALSE(persistence.IsLoaded()) << body;
        EXPECT_EQ(quests.Toast().Message(), "KAPTAN KAYDIN YÜKLENİYOR...") << body;
        EXPECT_TRUE(quests.Toast().IsShowing()) << body;
        // Ends the session so that the next body meets a new sign-in rather than a retry.
        GameSession::End();
        RunFor(1);
    }
    EXPECT_EQ(Saves(), savesBefore);
    const StateResponse kept = Stored(account);
    EXPECT_EQ(kept.revision, read + 1);
    EXPECT_EQ(kept.state->QuestIndex, 7);
    EXPECT_EQ(kept.state->SelectedShipDesignId, "elit2");

    backend.interceptor = nullptr;
    GameSession::Begin(account);
    ASSERT_TRUE(RunUntil([&] { return Saves() > savesBefore; }));
    // The save must build on the other device's revision. Using the one remembered from the first
    // session would show here as a lower number.
    EXPECT_EQ(LastSave().revision, read + 1);
    EXPECT_FALSE(tutorialStarted);
}

TEST_F(AccountOutage, ACaptainWhoseSnapshotCannotBeReadIsToldSoAndNothingIsSavedOverIt) {
    // Just the snapshot is unreadable; the captain's other reads still answer, and they must not
    // be enough to count as loaded.
    SignInWhileUnread("Okunamayan", {"/api/player/state"});
}

TEST_F(AccountOutage, ACaptainWhomTheBackendDoesNotAnswerIsNotTakenForANewOne) {
    // With these reads failing too, nothing tells the client that the captain has played before.
    // Silence must not be read as a new account.
    SignInWhileUnread("Ulasilamayan",
                      {"/api/player/state", "/api/economy", "/api/upgrades", "/api/inventory", "/api/quests"});
}

}
}
