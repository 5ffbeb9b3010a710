/*
 * Runs the HTTP login, economy and clock clients against a scripted responder and checks what a
 * caller gets back for good, refused, malformed and missing answers. The fixture signs a session
 * in, Answers sets the reply and empties the log of sent requests, and a test then awaits a call
 * and reads both its result and http->sent. The session is static state that the clients share, so
 * a test that needs other credentials begins a new one.
 */
#include "engine/core/Clock.h"
#include "online/backend/BackendRequest.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpAuthenticationService.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/ServerClock.h"
#include "support/EngineTest.h"

namespace Galeborne::Online {
namespace {

using Api = HttpEconomyAuthority;

const Http::Response NoConnection{.outcome = Http::Outcome::NoConnection};

/// The client against a backend that says whatever the test tells it to.
class BackendClient : public Testing::EngineTest {
protected:
    // The session begins before a test body runs, so calls made there have an access token.
    // Arguments pass through here because the engine takes them when it is constructed.
    explicit BackendClient(std::vector<std::string> arguments = {}) : EngineTest({.arguments = std::move(arguments)}) {
        GameSession::Begin({.Success = true, .PlayerId = "p", .AccessToken = "token"});
    }

    // Clearing the log here makes a later http->sent.size() count only what was sent since this
    // call. The response is captured by value and given to every request, so a retry meets the
    // same failure again.
    void Answers(const Http::Response& response) {
        http->sent.clear();
        http->responder = [response](const Http::Request&) { return response; };
    }
};

TEST_F(BackendClient, LoginExplainsEachFailureAndRetriesOnlyWhatMayPass) {
    using enum AuthFailureKind;
    // Messages are matched as substrings, and a count of 2 means one retry. A 401 with an
    // unreadable body gets a built-in text, the 403 passes on the server's own message, and the
    // blank one under 409 gives way to a text with the status. A 200 whose token is only a space
    // is an invalid response, and that is retried too.
    const struct {
        Http::Response response;
        AuthFailureKind kind;
        std::string_view message;
        size_t requests;
    } cases[] = {
        {{.status = 200, .body = R"({"accessToken":"t"})"}, None, "Giriş başarılı.", 1},
        {{.status = 200, .body = R"({"accessToken":" ","message":"x"})"}, InvalidResponse, "geçersiz yanıt", 2},
        {{.status = 401, .body = "<html>"}, InvalidCredentials, "Kullanıcı adı veya şifre hatalı.", 1},
        {{.status = 403, .body = R"({"message":"Yasaklısın."})"}, InvalidCredentials, "Yasaklısın.", 1},
        {{.status = 409, .body = R"({"message":" "})"}, InvalidRequest, "İstek reddedildi (409).", 1},
        {{.status = 503, .body = R"({"message":"x"})"}, ServerUnavailable, "(503)", 2},
        {{.outcome = Http::Outcome::TimedOut}, Timeout, "zaman aşımına", 2},
        {NoConnection, ApiUnavailable, "Sunucu adresini", 2},
    };
    for (const auto& [response, kind, message, requests] : cases) {
        Answers(response);
        const AuthResult result = Await(HttpAuthenticationService().LoginAsync("Rauf", "secret"));
        EXPECT_EQ(result.FailureKind, kind) << message;
        EXPECT_NE(result.Message.find(message), std::string::npos) << result.Message;
        EXPECT_EQ(http->sent.size(), requests) << message;
    }
}

TEST_F(BackendClient, RegistrationIsNeverRepeatedAndMayAnswerWithAMessage) {
    // Login sends two requests when there is no connection, registration just one: a repeat could
    // run into the account that the first attempt had already created.
    Answers(NoConnection);
    Await(HttpAuthenticationService().RegisterAsync("Rauf", "r@example.org", "secret"));
    EXPECT_EQ(http->sent.size(), 1U);

    // A 200 without an access token is not a login yet. Success is false while FailureKind is
    // None, so a caller must read both to tell a request to check the mail from an error.
    Answers({.status = 200, .body = R"({"message":"Postanı kontrol et.","nickname":"Rauf"})"});
    const AuthResult result = Await(HttpAuthenticationService().RegisterAsync("Rauf", "r@example.org", "secret"));
    EXPECT_EQ(std::tuple(result.Success, result.FailureKind, result.Message, result.Nickname),
              std::tuple(false, AuthFailureKind::None, "Postanı kontrol et.", "Rauf"));
}

TEST_F(BackendClient, APurchaseAlwaysEndsInAResult) {
    // These are prefixes, as the text after the colon varies. A bodyless 500 and a lost connection
    // share the general refusal, while a body that is not JSON counts as an unreachable server, be
    // the status 502 or 200. The empty prefix matches any text, so the last row tests only
    // Success.
    const std::pair<Http::Response, std::string_view> failures[] = {
        {{.status = 409, .body = R"({"message":"Yeterli altının yok."})"}, "Yeterli altının yok."},
        {{.status = 500}, "Satın alma reddedildi."},
        {NoConnection, "Satın alma reddedildi."},
        {{.status = 502, .body = "<html>"}, "Hesap sunucusuna ulaşılamadı: "},
        {{.status = 200, .body = "{"}, "Hesap sunucusuna ulaşılamadı: "},
        {{.status = 200, .body = R"({"inventory":{}})"}, ""},
    };
    for (const auto& [response, message] : failures) {
        Answers(response);
        const PurchaseResult result = Await(Api::PurchaseAsync("iron", 0));
        EXPECT_FALSE(result.Success);
        EXPECT_TRUE(result.Message.starts_with(message)) << result.Message;
    }
    // It is the economy object, even an empty one, that makes a purchase succeed. The same reply
    // does not complete a cannon action.
    Answers({.status = 200, .body = R"({"economy":{}})"});
    EXPECT_TRUE(Await(Api::PurchaseAsync("iron", 0)).Success);
    EXPECT_FALSE(Await(Api::CannonActionAsync("equip", 0, 1)).Success);
}

TEST_F(BackendClient, AReadGivesNothingForAFailureButFailsOnRubbish) {
    // A refused read gives an empty result and the 401 does not end the session. A refused world
    // save reports -1.
    Answers({.status = 401});
    EXPECT_FALSE(Await(Api::GetAsync()));
    EXPECT_TRUE(GameSession::IsAuthenticated());
    EXPECT_EQ(Await(Api::SaveServerWorldAsync("p", {})), -1);

    // A 200 that cannot be parsed throws, so whoever awaits a read has to handle Json::Error as
    // well as an empty result.
    Answers({.status = 200, .body = "rubbish"});
    EXPECT_THROW(Await(Api::GetQuestAsync()), Json::Error);

    // A missing list reads as zero fleets, which is a value and not a failure.
    Answers({.status = 200, .body = "{}"});
    EXPECT_EQ(Await(Api::SearchFleetsAsync("")).value().size(), 0U);
    EXPECT_FALSE(Await(Api::SaveServerFleetIslandAsync({.revision = 1})));

    // A token made of spaces counts as none, and the read gives up before a request leaves. The
    // log is cleared by hand because calls were made since the last Answers.
    GameSession::Begin({.Success = true, .AccessToken = "   "});
    http->sent.clear();
    EXPECT_FALSE(Await(Api::GetAsync()));
    EXPECT_TRUE(http->sent.empty());
}

TEST_F(BackendClient, APvpKillIsRetriedUnderOneIdWhileTheFailureMayPass) {
    const std::pair<Http::Response, size_t> cases[] = {{{.status = 400}, 1}, {{.status = 499}, 1},
                                                       {{.status = 429}, 3}, {{.status = 503}, 3},
                                                       {NoConnection, 3},    {{.status = 200, .body = "{}"}, 1}};
    for (const auto& [response, attempts] : cases) {
        Answers(response);
        EXPECT_FALSE(Await(Api::ResolvePvpSinkAsync("a", "v", "life", "3/1")).Resolved);
        EXPECT_EQ(http->sent.size(), attempts) << response.status;
        // Equal first and last bodies show that the kill's id is made once, before the attempts. A
        // new id for each would make one sinking look like several.
        EXPECT_EQ(http->sent.front()->request.body, http->sent.back()->request.body);
    }
}

TEST_F(BackendClient, TheServerClockKeepsItsLastGoodOffset) {
    Answers({.status = 200, .body = R"({"utc":")" + Clock::UtcNow().AddSeconds(90).ToIso() + R"("})"});
    ServerClock::SynchronizeAsync();
    // The first request is still unanswered, so this call sends no second one.
    ServerClock::SynchronizeAsync();
    RunFrame(0);
    EXPECT_EQ(http->sent.size(), 1U);

    // An unreadable reply changes neither the offset nor the status: the 90 seconds learned above
    // still hold.
    Answers({.status = 200, .body = "rubbish"});
    Await(ServerClock::SynchronizeAsync());
    EXPECT_EQ(ServerClock::UtcNow().SecondsSince(Clock::UtcNow()), 90);
    EXPECT_EQ(ServerClock::Status(), "Sunucu saatiyle eşitlendi");
}

TEST_F(BackendClient, EndingASessionForgetsItsTokenAndMedal) {
    // The time is kept in UTC, so 12:00 at +02:00 becomes 10:00.
    GameSession::Begin({.Success = true, .AccessToken = "t", .AccountCreatedAtUtc = "2026-03-10T12:00:00+02:00"});
    EXPECT_EQ(GameSession::AccountCreatedAtUtc(), DateTime::FromCivil(2026, 3, 10, 10));
    EXPECT_TRUE(GameSession::HasNewCaptainMedal());
    GameSession::End("Sebep");
    EXPECT_EQ(GameSession::AccessToken(), "");
    EXPECT_EQ(GameSession::SignOutReason(), "Sebep");
    EXPECT_FALSE(GameSession::HasNewCaptainMedal());
}

class BackendClientWithKey : public BackendClient {
protected:
    // The option's name is matched whatever its case, quotes and spaces around the value are
    // dropped, and the first of two keys wins.
    BackendClientWithKey() : BackendClient({"server", R"(-SERVER-KEY= "short" )", "-server-key=second"}) {}
};

TEST_F(BackendClientWithKey, AServerCallCarriesTheKeyAndAnEscapedIdButNoToken) {
    Answers({.status = 404});
    Await(Api::GetServerCrewAsync("a b/ç"));
    const Http::Request& request = http->sent.at(0)->request;
    // A space becomes a plus, the slash is escaped so that it cannot split the path, and ç turns
    // into its two UTF-8 bytes.
    EXPECT_TRUE(request.url.ends_with("/api/server/crew/a+b%2f%c3%a7")) << request.url;
    EXPECT_EQ(request.Header("X-Galeborne-Server-Key"), "short");
    EXPECT_FALSE(request.Header("Authorization"));

    // The event is turned down before anything is sent, so the log still holds just the crew
    // request.
    EXPECT_FALSE(Await(Api::LogServerEventAsync("p", "session", "game_connected", "1/1", "")));
    EXPECT_EQ(http->sent.size(), 1U);
}

}
}
