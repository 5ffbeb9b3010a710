/*
 * Drives registration, login, sessions, keys, the event store and the operator's commands, partly
 * through the game's client classes and partly with raw requests. The fixture registers Rauf first
 * and begins his session, so the client acts as him until a test begins another. RunFrame moves
 * the service's clock by the given seconds, which is how pauses, token lives and mutes run out
 * here. When a test ends, the fixture compares wallets with their ledger, so gold has to come from
 * requests or operator commands and not from direct SQL.
 */
#include "local_backend/Accounts.h"

#include "local_backend/BackendFixture.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Routes.h"
#include "local_backend/Tuning.h"
#include "online/backend/HttpAuthenticationService.h"
#include "online/backend/records/CommonRecords.h"

namespace Galeborne::LocalBackend {
namespace {

using namespace Online;
using Testing::TestBackend;

class BackendAccounts : public Testing::BackendFixture {
protected:
    // The blanks and the lower case make every login through here also prove that a name is found
    // whatever its casing and the spaces around it.
    AuthResult LogIn(const std::string& password) { return Await(auth.LoginAsync(" rauf ", password)); }

    HttpAuthenticationService auth;
};

TEST_F(BackendAccounts, ANewCaptainHasTheStartingKitAndNothingSaved) {
    // Rauf took number 100 when the fixture registered him, so the next captain gets 101.
    const AuthResult mara = Await(auth.RegisterAsync("Mara", "mara@example.org", "kara-muhur"));
    ASSERT_TRUE(mara.Success) << mara.Message;
    EXPECT_EQ(mara.PublicAccountId, 101);
    // Without this the reads below would carry Rauf's token and describe his account instead of
    // Mara's.
    GameSession::Begin(mara);
    EXPECT_TRUE(GameSession::HasNewCaptainMedal());

    EXPECT_EQ(std::tuple(Wallet().gold, Wallet().pearls, Wallet().level), std::tuple(0, 25, 1));
    // One count per cannon type: all 35 cannons of a new ship are of type 0.
    EXPECT_EQ(Inventory().cannonEquipped, (std::vector{35, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Await(Api::GetServerCrewAsync(mara.PlayerId))->pirateRookie, 5);
    EXPECT_EQ(Await(Api::GetUpgradesAsync())->sail, 1);
    EXPECT_EQ(Await(Api::GetQuestAsync())->acceptedMap, "");
    EXPECT_FALSE(Await(Api::GetFleetAsync())->active);
    // A world that was never saved is a missing resource, while an unsaved player state is
    // answered with revision 0.
    EXPECT_EQ(Send("GET", "/api/server/world/" + mara.PlayerId).status, NotFound);
    EXPECT_EQ(Send("GET", "/api/player/state").body, R"({"revision":0})");
}

TEST_F(BackendAccounts, ANameIsTakenInEveryCasing) {
    // The dotless ı and the ş need Turkish casing rules; folding only the ASCII letters would let
    // "IŞIL" through as a new name.
    backend.Register("Işıl");
    // The first three collide with Rauf and Işıl. The others belong to nobody here and are refused
    // for the name itself. The address is unused, so it is not the reason for a refusal.
    for (const char* name : {"RAUF", "ışıl", "IŞIL", "kaptan", "Kara Murat", "ab"})
        EXPECT_EQ(Await(auth.RegisterAsync(name, "new@example.org", "12345678")).FailureKind,
                  AuthFailureKind::InvalidRequest)
            << name;
    // "Mara" is free, so the refusal comes from the address, which differs from Rauf's only in its
    // casing.
    EXPECT_EQ(Await(auth.RegisterAsync("Mara", "RAUF@example.org", "12345678")).Message,
              "Bu e-posta adresi zaten kayıtlı.");
}

TEST_F(BackendAccounts, GuessingIsThrottledForAWhile) {
    // Each of these guesses is still checked and answered as a wrong password; the pause begins
    // after the last of them.
    for (int guess = 0; guess < Tuning::LoginAttempts; ++guess)
        EXPECT_EQ(LogIn("wrong").FailureKind, AuthFailureKind::InvalidCredentials);
    // Even the right password fails during the pause, so the answer does not tell a guesser that
    // he has found it.
    EXPECT_FALSE(LogIn(TestBackend::Password).Success);
    RunFrame(Tuning::LoginPauseSeconds);
    EXPECT_EQ(LogIn(TestBackend::Password).PlayerId, id);
}

TEST_F(BackendAccounts, ALoginForgetsTheWrongGuessesBeforeIt) {
    for (int round = 0; round < 3; ++round) {
        // One guess fewer than the limit, so the login that follows is still let in. If it did not
        // clear the count, the second round would run into the limit.
        for (int guess = 1; guess < Tuning::LoginAttempts; ++guess) LogIn("wrong");
        EXPECT_TRUE(LogIn(TestBackend::Password).Success) << round;
    }
    // An unknown name fails in the same way as a wrong password, so the kind of failure does not
    // reveal which names exist.
    EXPECT_EQ(Await(auth.LoginAsync("Nobody", TestBackend::Password)).FailureKind, AuthFailureKind::InvalidCredentials);
}

TEST_F(BackendAccounts, APasswordReplacedWhileItWasCheckedOpensNoSession) {
    // Declared before the service because its clock refers to both variables and must not outlive
    // them. While the pointer is null, the && skips the increment, so clock readings made during
    // the setup are not counted.
    Database* database = nullptr;
    int clockReads = 0;
    Service service({.hashCost = Secrets::HashCost::Minimal, .clock = [&] {
                         // The login's second step opens the session; the operator acts just before it.
                         if (database && ++clockReads == 2)
                             database->Execute("UPDATE captains SET password_hash = 'new'");
                         return DateTime{};
                     }});
    service.Logins().Register({"Mara", "mara@example.org", TestBackend::Password});
    // Hands the database to the clock, which arms the trap: from here on readings are counted, and
    // the second one replaces the hash. This relies on the service keeping the same database after
    // the transaction ends.
    service.Transact([&](Context& context) { database = &context.database; });
    // The password was right when it was checked, but the stored hash has changed by the time the
    // session would be opened, so the login must be refused.
    EXPECT_THROW(service.Logins().LogIn({"Mara", TestBackend::Password}), Refusal);
}

TEST_F(BackendAccounts, OnlyABearerTokenOfTheNewestSessionsOpensTheAccount) {
    std::string newest;
    // Registration already opened one session, so this many logins make one too many and the
    // oldest, the one in rauf.AccessToken, is closed.
    for (int login = 0; login < Tuning::SessionsPerCaptain; ++login) {
        // Sets the logins a second apart, so that their times tell which session is oldest.
        RunFrame(1);
        newest = backend.service.Logins().LogIn({"Rauf", TestBackend::Password}).accessToken;
    }
    // "Token: " is as long as "Bearer ", seven characters, so a parser that merely cut off a
    // prefix of that length would wrongly accept the last case.
    const std::pair<std::string, int> cases[] = {{"Bearer " + newest, Ok},
                                                 {"Bearer " + rauf.AccessToken, Unauthorized},
                                                 {newest, Unauthorized},
                                                 {"Token: " + newest, Unauthorized}};
    for (const auto& [authorization, status] : cases)
        EXPECT_EQ(backend.service.Handle({.target = "/api/economy", .authorization = authorization}).status, status)
            << authorization.substr(0, 7);
}

TEST_F(BackendAccounts, ATokenEndsWithItsLifeOrWithThePassword) {
    // A day of age does not end a session.
    RunFrame(86'400);
    EXPECT_EQ(Read<ValidateResponse>("/api/auth/validate").playerId, id);
    // This wait alone is a whole token life, so the token is over even if its use on the first day
    // had prolonged it.
    RunFrame(Tuning::TokenDays * 86'400);
    EXPECT_EQ(Send("GET", "/api/auth/validate").status, Unauthorized);

    // The old session has expired, so a new one is needed to show that a changed password ends a
    // session still within its life.
    GameSession::Begin(LogIn(TestBackend::Password));
    // The password is read from the operator's input; the newline that ends it is not part of the
    // password, as the last login shows.
    backend.Operate({"set-password", "Rauf"}, "a new password\n");
    EXPECT_EQ(Send("GET", "/api/auth/validate").status, Unauthorized);
    EXPECT_FALSE(LogIn(TestBackend::Password).Success);
    EXPECT_TRUE(LogIn("a new password").Success);
}

TEST_F(BackendAccounts, EveryRouteOpensOnlyToItsOwnKindOfKey) {
    // Goes through the service's own table, so a new route is covered without a change here.
    for (const Route& route : Route::All()) {
        if (route.access == Access::Anyone) continue;
        // Judged by the path and not by the declared access, so a route under /api/server/ that
        // was declared for captains by mistake fails the test.
        const bool forServer = route.path.starts_with("/api/server/");
        // The wrong kind of key is put in both places, as bearer token and as server key. A path
        // that ends in a slash expects an id after it, and the body names an existing captain, so
        // the key is what the refusal is about.
        const Request request{.method = std::string(route.method),
                              .target = std::string(route.path) + (route.path.ends_with('/') ? id : ""),
                              .authorization = "Bearer " + (forServer ? rauf.AccessToken : TestBackend::ServerKey),
                              .serverKey = forServer ? rauf.AccessToken : TestBackend::ServerKey,
                              .body = R"({"playerId":")" + id + R"("})"};
        EXPECT_EQ(backend.service.Handle(request).status, Unauthorized) << route.path;
    }
    EXPECT_EQ(Service({}).Handle({.target = "/api/server/fleet-islands"}).status, Unauthorized) << "no key at all";
}

TEST_F(BackendAccounts, TheGameServerMustNameACaptainWhoExists) {
    // Both requests are sent while the array is built. The first id is well formed but belongs to
    // no captain; the second body names no captain at all, which is a faulty request and not a
    // failed search.
    const std::pair<Http::Response, int> cases[] = {
        {Send("GET", "/api/server/economy/00000000-0000-0000-0000-000000000001"), NotFound},
        {Send("POST", "/api/server/economy/grant", R"({"operationId":"a","gold":5})"), BadRequest},
    };
    for (const auto& [response, status] : cases) EXPECT_EQ(response.status, status) << response.body;
}

TEST_F(BackendAccounts, BadInputIsRefusedWithAReasonAndWritesNothing) {
    // Enough gold that no purchase below fails for want of it: at 40 gold for 100 iron, even 10000
    // iron would cost 4000. It must come before the rows are counted, since it writes.
    backend.Operate({"grant", "Rauf", "gold", "100000"});
    // Path and extra body members; the loop adds "playerId" and "operationId". Among the cases are
    // a number sent as text, a body longer than the limit, JSON that breaks off after a colon, SQL
    // inside a product code, and 1e999, which no double can hold.
    const std::pair<std::string, std::string> cases[] = {
        {"/api/economy/purchase", R"("productCode":"iron","amount":-1)"},
        {"/api/economy/purchase", R"("productCode":"iron","amount":10000)"},
        {"/api/economy/purchase", R"("productCode":"iron","amount":"1")"},
        {"/api/economy/purchase", R"("productCode":"'; DROP TABLE wallets; --")"},
        {"/api/economy/purchase", R"("productCode":"iron","x":")" + std::string(Tuning::MaximumBodyBytes, 'x') + '"'},
        {"/api/economy/purchase", R"("productCode":)"},
        {"/api/cannons/action", R"("action":"equip","cannonType":99,"amount":1)"},
        {"/api/crew/purchase", R"("productCode":"sword","amount":-5)"},
        {"/api/fleets/donate", R"("currency":"gold","amount":-5)"},
        {"/api/skills/spend", R"("skill":"luck")"},
        {"/api/quests/timed/claim", R"("questId":"x")"},
        {"/api/auth/password/forgot", R"("identifier":"Rauf")"},
        {"/api/server/auth/game-ticket", R"("ticket":"sgt1.x")"},
        {"/api/server/economy/grant", R"("gold":5,"iron":-1)"},
        {"/api/server/inventory/consume", R"("ammunition":6)"},
        {"/api/server/quests/event", R"("eventType":"travel","amount":1e999)"},
        {"/api/server/npc/sink", R"("npcType":-1,"npcLevel":1)"},
    };
    const int64_t before = RowsWritten();
    for (const auto& [path, members] : cases) {
        const Http::Response response =
            Send("POST", path, fmt::format(R"({{"playerId":"{}","operationId":"op",{}}})", id, members));
        // Whole division leaves the class of the status: 400 and 413 both give 4, while a failure
        // inside the service, such as 500, gives 5.
        EXPECT_EQ(response.status / 100, 4) << path << members.substr(0, 60);
        EXPECT_NE(Json::Read<ErrorBody>(response.body)->message, "");
    }
    // Compares a running total of changes and not the rows present, so an insert that is deleted
    // again would show too.
    EXPECT_EQ(RowsWritten(), before);
}

TEST_F(BackendAccounts, ALoadTestBotIsServedButStoredNowhere) {
    // No captain of this name was registered, yet the calls answer as if for a ship with 35
    // cannons at level 9.
    EXPECT_EQ(Await(Api::ConsumeBroadsideAsync("load-test-7", 0, true)).FiredCannons, 35);
    EXPECT_EQ(Await(Api::GrantNpcRewardAsync("load-test-7", {.gold = 5}, {}, "", "", "4/2")).Balance->level, 9);
    EXPECT_GE(Await(Api::SaveServerWorldAsync("load-test-7", {.mapId = "4/2"})), 0);
    EXPECT_TRUE(Await(Api::LogServerEventAsync("load-test-7", "chat", "message_sent", "4/2", "")));
    // Rauf is the one captain, and even the event that was acknowledged above has left no row.
    backend.service.Transact([](Context& context) {
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM captains"), 1);
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM audit_events"), 0);
    });
    // The exception is for the bot's kind of id; another unknown id gets no balance.
    EXPECT_FALSE(Await(Api::GetServerEconomyAsync("someone-else")));
}

TEST_F(BackendAccounts, TheEventStoreKeepsTheNewestEventsUpToItsCeiling) {
    // As if the store had been filling for a long time.
    backend.service.Transact([](Context& context) {
        // Fills all places but one. The rows share one time, so among them only the order of
        // insertion tells which is oldest.
        context.database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO audit_events SELECT 'old' || i, ?, '{}' FROM n",
                                 Tuning::AuditEvents - 1, context.now.ticks);
    });
    // The longest that the game writes: a private line of 180 characters of three bytes each, to a long name.
    const auto repeat = [](std::string_view text, int times) {
        std::string repeated;
        for (int i = 0; i < times; ++i) repeated += text;
        return repeated;
    };
    // The euro sign takes three bytes in UTF-8, so the message alone is 540 bytes. A limit on an
    // event's size has to count bytes and leave room for this.
    const std::string longest = fmt::format("Kanal=Private • Alıcı={} • Mesaj={}", repeat("€", 18), repeat("€", 180));
    // Three equal events must be stored as three. The first takes the free place, the second
    // pushes out old1 and the third old2.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Await(Api::LogServerEventAsync(id, "chat", "message_sent", "1/1", longest)));
    // Too long, so it is refused; had it been stored, it would have pushed out old3 as well.
    EXPECT_FALSE(Await(Api::LogServerEventAsync(id, "chat", "message_sent", "1/1", repeat("x", 2000))));

    backend.service.Transact([](Context& context) {
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM audit_events"), Tuning::AuditEvents);
        // Of the three oldest, the one that no new event has displaced is left.
        EXPECT_EQ(
            context.database.Text("SELECT group_concat(id) FROM audit_events WHERE id IN ('old1', 'old2', 'old3')"),
            "old3");
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM audit_events WHERE json LIKE '%Mesaj=€%'"), 3);
    });
}

TEST_F(BackendAccounts, AStoreAboveItsCeilingShedsTheExcessInShortStepsAndKeepsTheNewest) {
    // An older database, or a restored copy: two and a half steps' worth of events too many.
    constexpr int64_t excess = Service::EventsPerTrimStep * 5 / 2;
    // The rows go in by direct SQL, past the code that keeps the ceiling, which is how the store
    // can start above it.
    backend.service.Transact([&](Context& context) {
        context.database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                 "INSERT INTO audit_events SELECT 'old' || i, ?, '{}' FROM n",
                                 Tuning::AuditEvents + excess, context.now.ticks);
    });
    // Row ids grow with insertion, so the lowest one belongs to the oldest event.
    const auto stored = [&] {
        std::pair<int64_t, std::string> countAndOldest;
        backend.service.Transact([&](Context& context) {
            countAndOldest = {*context.database.Number("SELECT count(*) FROM audit_events"),
                              *context.database.Text("SELECT id FROM audit_events ORDER BY rowid LIMIT 1")};
        });
        return countAndOldest;
    };

    // Logging an event removes just one old row however large the excess is, so the write stays
    // short and the backlog is left to the trimming.
    EXPECT_TRUE(Await(Api::LogServerEventAsync(id, "chat", "message_sent", "1/1", "Kanal=Global • Mesaj=selam")));
    EXPECT_EQ(stored(), std::pair(Tuning::AuditEvents + excess, std::string("old2"))) << "one in, one out";

    EXPECT_EQ(backend.service.TrimEventsOnce(), Service::EventsPerTrimStep);
    backend.service.TrimEvents({});
    // With steps of 100 the excess is 250: the logged event displaced old1, the trimming removed
    // old2 to old251, and old252 is now the oldest.
    EXPECT_EQ(stored(), std::pair(Tuning::AuditEvents, fmt::format("old{}", excess + 2)));
    // At the ceiling there is nothing to remove, and 0 reports that.
    EXPECT_EQ(backend.service.TrimEventsOnce(), 0);
    backend.service.Transact([](Context& context) {
        EXPECT_EQ(context.database.Number("SELECT count(*) FROM audit_events WHERE json LIKE '%selam%'"), 1);
    });
}

TEST_F(BackendAccounts, ANameThatIsAnothersNumberGetsNobodysPasswordSet) {
    backend.Register("100");
    // The word fits two captains, Rauf by number and the new one by name. The command must refuse
    // instead of choosing one.
    EXPECT_THROW(backend.Operate({"set-password", "100"}, "taken-over"), OperatorCommands::UsageError);
    EXPECT_EQ(Send("GET", "/api/auth/validate").status, 200) << "Rauf, whose number it is, keeps his session";
}

TEST_F(BackendAccounts, TheOperatorMutesForAWhileAndIsToldOfMistakes) {
    // A captain may be given by number. The mute lasts 10 minutes, and the words after that are
    // joined with spaces into the reason.
    backend.Operate({"mute", "100", "10", "kaba", "dil"});
    EXPECT_EQ(Await(Api::GetServerModerationAsync(id))->reason, "kaba dil");
    // Exactly the 10 minutes, so the mute must already be over at its last second.
    RunFrame(600);
    EXPECT_FALSE(Await(Api::GetServerModerationAsync(id))->muted);

    // No command, an unknown one, missing words, an unknown good or captain, values that the
    // command does not accept, and a new password without any input to read it from.
    const std::vector<std::string> mistakes[] = {{},
                                                 {"sink", "Rauf"},
                                                 {"grant", "Rauf", "gold"},
                                                 {"grant", "Rauf", "rum", "1"},
                                                 {"grant", "Nobody", "gold", "1"},
                                                 {"set-level", "Rauf", "10"},
                                                 {"teleport", "Rauf", "3/3", "0", "0"},
                                                 {"set-towers", "1/1", "5"},
                                                 {"set-towers", "5/1", "0"},
                                                 {"set-created", "Rauf", "yesterday"},
                                                 {"set-password", "Rauf"}};
    for (const auto& words : mistakes) EXPECT_THROW(backend.Operate(words), OperatorCommands::UsageError);
}

}
}
