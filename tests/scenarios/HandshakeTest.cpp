#include "engine/net/Client.h"
#include "engine/net/Server.h"
#include "online/backend/GameSession.h"
#include "online/session/GaleborneNetworkManager.h"
#include "online/session/LoadTestLogin.h"
#include "online/session/NetworkBootstrap.h"
#include "support/HandshakeFlooder.h"
#include "support/ServerScenario.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;

class Handshake : public Testing::ServerScenario {};

TEST_F(Handshake, ARefusalSaysWhetherToTryAgain) {
    Enlist("Rauf");
    const std::tuple<Http::Response, bool, std::string_view> cases[] = {
        {{.status = 401}, false, "Oturum geçersiz"},
        {{.status = 429}, false, "reddedildi (429)"},
        {{.status = 503}, true, "geçici olarak"},
        {{.outcome = Http::Outcome::TimedOut}, true, "geçici olarak"},
        {{.status = 200, .body = "<html>"}, true, "geçersiz yanıt"},
        {{.status = 200, .body = R"({"nickname":"Rauf"})"}, true, "geçersiz yanıt"}};
    for (const auto& [answer, retryable, message] : cases) {
        SCOPED_TRACE(answer.status);
        backend.interceptor = [&](const Http::Request&) { return answer; };
        const ScriptedCaptain& rauf = Connect("Rauf");
        ASSERT_TRUE(RunUntil([&] { return !rauf.IsActive(); }, 3));
        ASSERT_TRUE(rauf.verdict);
        EXPECT_FALSE(rauf.verdict->Success);
        EXPECT_EQ(rauf.verdict->Retryable, retryable);
        EXPECT_NE(rauf.verdict->Message.find(message), std::string::npos) << rauf.verdict->Message;
        EXPECT_EQ(rauf.ShipId(), 0u);
    }
    backend.interceptor = nullptr;
}

TEST_F(Handshake, AHostileTokenNeverGetsAShip) {
    const ScriptedCaptain& longest = captains.emplace_back(std::string(2048, 'x'));
    const ScriptedCaptain& tooLong = captains.emplace_back(std::string(2049, 'x'));
    const ScriptedCaptain& smuggler = captains.emplace_back("x\r\nX-Galeborne-Server-Key: guess");
    const ScriptedCaptain& bot = captains.emplace_back("algyo-wzow:load1");
    RunFor(2);
    EXPECT_TRUE(Net::Server::Connections().empty());
    EXPECT_FALSE(tooLong.verdict);
    for (const ScriptedCaptain* refused : {&longest, &smuggler, &bot}) EXPECT_FALSE(refused->verdict.value().Success);
    EXPECT_EQ(http->Count("/api/auth/validate"), 2);
}

TEST_F(Handshake, ASecondRequestDuringTheCheckClosesTheConnection) {
    Enlist("Rauf");
    HoldAnswers("/api/auth/validate");
    ScriptedCaptain& rauf = Connect("Rauf");
    RunFor(1);
    rauf.SendFrame(Net::HandshakeFrame(AuthRequest{"again"}));
    RunFor(1);
    ReleaseAnswers();
    RunFor(1);
    EXPECT_FALSE(rauf.IsActive());
    EXPECT_EQ(Net::Server::ConnectionCount(), 0);
}

TEST_F(Handshake, ANewLoginTakesTheShipOver) {
    const ScriptedCaptain& first = Join("Rauf");
    const Net::NetId ship = first.ShipId();
    const ScriptedCaptain& second = Rejoin("Rauf");
    EXPECT_EQ(second.ShipId(), ship);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(first.verdict->Retryable);
    EXPECT_EQ(first.verdict->Message, "Hesabınız başka bir clientta açıldı. Bu bağlantı kapatıldı.");
}

TEST_F(Handshake, SimultaneousLoginsLeaveOneConnectionAndOneShip) {
    Join("Rauf");
    for (int login = 0; login < 3; ++login) Connect("Rauf");
    RunFor(5);
    EXPECT_EQ(std::ranges::count_if(captains, &ScriptedCaptain::IsActive), 1);
    EXPECT_EQ(Scene::All<NetworkPlayerAvatar>().size(), 1u);
    EXPECT_TRUE(std::ranges::find_if(captains, &ScriptedCaptain::IsActive)->IsInitialized());
}

TEST_F(Handshake, OfTwoCaptainsRacingForTheLastPlaceOnlyOneIsToldOfSuccess) {
    GaleborneNetworkManager::Instance()->Config.MaxConnections = 1;
    Enlist("Rauf");
    Enlist("Piri");
    const ScriptedCaptain& rauf = Connect("Rauf");
    const ScriptedCaptain& piri = Connect("Piri");
    RunFor(3);
    EXPECT_TRUE(rauf.IsInitialized());
    EXPECT_FALSE(piri.IsActive());
    EXPECT_FALSE(piri.verdict);
}

/// Beside the captains, a host that opens connections and never signs in.
class HandshakeFlood : public Handshake {
protected:
    ~HandshakeFlood() override { Engine::LateFrameEnded.Unsubscribe(this); }

    /// Each frame the flood reaches the server ahead of the captains, as it does when it fills the socket.
    void Flood(const std::string& host, double handshakesPerSecond, std::string token = {}) {
        const auto server = Net::Address::Parse("127.0.0.1", Net::Server::Port()).value();
        flooder.emplace(Net::Address::Parse(host, 0).value(), server, 4, handshakesPerSecond, std::move(token));
        Engine::LateFrameEnded.Subscribe(this, [this] { flooder->Update(Clock::PreciseUnscaledTime()); });
    }

    std::optional<Testing::HandshakeFlooder> flooder;
};

TEST_F(HandshakeFlood, ACaptainOfAnotherAddressSignsInAllTheSame) {
    Enlist("Rauf");
    Flood("127.0.0.2", 8000);
    RunFor(2);
    const ScriptedCaptain& rauf = Connect("Rauf");
    ASSERT_TRUE(RunUntil([&] { return rauf.verdict.has_value(); }, 5));
    EXPECT_TRUE(rauf.verdict->Success);
    EXPECT_GT(flooder->Welcomed(), 15'000) << flooder->Begun();
    EXPECT_EQ(CountLogged("127.0.0.2 opens connections without signing in"), 1);
}

TEST_F(HandshakeFlood, ACaptainOfAnotherAddressSignsInWhileTheTokensOfAFloodTakeEveryCheck) {
    Enlist("Rauf");
    // A backend slow enough for the flood's made-up tokens to take every check that the server runs at once.
    HoldAnswers("/api/auth/validate", 1);
    Flood("127.0.0.2", 1000, "made-up");
    RunFor(2);
    const int checked = http->Count("/api/auth/validate");
    const ScriptedCaptain& rauf = Connect("Rauf");
    ASSERT_TRUE(RunUntil([&] { return rauf.verdict.has_value(); }, 5));
    EXPECT_TRUE(rauf.verdict->Success);
    EXPECT_GT(checked, 200);
}

TEST_F(HandshakeFlood, ASecondRequestWhileWaitingForACheckClosesTheConnection) {
    Enlist("Rauf");
    HoldAnswers("/api/auth/validate");
    Flood("127.0.0.2", 300, "made-up");
    RunFor(1);
    ScriptedCaptain& rauf = Connect("Rauf");
    RunFor(0.5);
    ASSERT_TRUE(rauf.IsActive());
    rauf.SendFrame(Net::HandshakeFrame(AuthRequest{"again"}));
    RunFor(0.5);
    EXPECT_FALSE(rauf.IsActive());
}

TEST_F(HandshakeFlood, AConnectionWhoseTokenIsBeingCheckedIsNeverGivenUp) {
    Enlist("Rauf");
    HoldAnswers("/api/auth/validate");
    const ScriptedCaptain& rauf = Connect("Rauf");
    RunFor(1);
    // From the captain's own address, of which the captain's is the oldest connection.
    Flood("127.0.0.1", 2000);
    RunFor(3);
    ReleaseAnswers();
    ASSERT_TRUE(RunUntil([&] { return rauf.verdict.has_value(); }, 2));
    EXPECT_TRUE(rauf.verdict->Success);
}

class LoadTestServer : public Testing::EngineTest {
protected:
    LoadTestServer() : EngineTest({.arguments = {"galeborne-server", "-Allow-Local-Load-Test"}}) {}
};

TEST_F(LoadTestServer, AdmitsOnlyWellNamedBotsFromThisMachine) {
    const std::tuple<std::string, std::string_view, bool> cases[] = {{"load_1-a", "127.8.0.1", true},
                                                                     {"load1", "::FFFF:127.0.0.1", true},
                                                                     {"load1", "::1", true},
                                                                     {"load1", "192.168.1.5", false},
                                                                     {"load1", "::ffff:10.0.0.1", false},
                                                                     {"load1", "", false},
                                                                     {"load.1", "127.0.0.1", false},
                                                                     {"", "127.0.0.1", false},
                                                                     {std::string(33, 'a'), "127.0.0.1", false}};
    for (const auto& [id, address, admitted] : cases)
        EXPECT_EQ(LoadTestLogin::TryAcceptLocalLoadTest("algyo-wzow:" + id, address).has_value(), admitted)
            << id << " at " << address;
}

/// The game's own client, with nobody at the other end.
class Reconnecting : public Testing::EngineTest {
protected:
    Reconnecting() {
        Net::Transport::Install(std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime));
        NetworkBootstrap::CreateRuntime();
        manager = GaleborneNetworkManager::Instance();
        GameSession::Begin({.Success = true, .PlayerId = "rauf", .AccessToken = "token"});
    }

    /// Fails the attempt under way, and measures the time until the next one.
    double SecondsToNextAttempt() {
        const double failedAt = Clock::RealTime();
        manager->StopClient();
        return RunUntil(Net::Client::Active, 60) ? Clock::RealTime() - failedAt : -1;
    }

    GaleborneNetworkManager* manager = nullptr;
};

TEST_F(Reconnecting, AttemptsFollowTheirScheduleAndAManualRetryRestartsIt) {
    ASSERT_TRUE(Net::Client::Active());
    for (const double seconds : {2, 10, 20, 20}) EXPECT_NEAR(SecondsToNextAttempt(), seconds, 0.2);
    EXPECT_EQ(manager->Status(), "Yeniden bağlanılıyor • deneme 4");

    manager->StopClient();
    manager->RetryNow();
    EXPECT_NEAR(SecondsToNextAttempt(), 2, 0.2);
}

TEST_F(Reconnecting, OnlyARetryableRefusalIsTriedAgain) {
    manager->ReportAuthenticationFailure("", true);
    EXPECT_GT(SecondsToNextAttempt(), 0);
    manager->ReportAuthenticationFailure("", false);
    EXPECT_EQ(SecondsToNextAttempt(), -1);
}

TEST_F(Reconnecting, AClientEndsWithItsSession) {
    GameSession::End();
    RunFrame();
    EXPECT_FALSE(RunUntil(Net::Client::Active));

    GameSession::Begin({.Success = true, .PlayerId = "rauf", .AccessToken = "token"});
    GameSession::End();
    GameSession::Begin({.Success = true, .PlayerId = "piri", .AccessToken = "another"});
    RunFrame();
    EXPECT_TRUE(Net::Client::Active());
    EXPECT_EQ(CountLogged("Client connecting"), 3);
}

}
}
