#include "engine/net/Client.h"
#include "engine/net/FloodReport.h"
#include "engine/net/Server.h"
#include "online/backend/GameSession.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "online/session/GaleborneNetworkManager.h"
#include "online/session/LoadTestLogin.h"
#include "online/session/NetworkBootstrap.h"
#include "support/HandshakeFlooder.h"
#include "support/LoopbackHosts.h"
#include "support/ServerScenario.h"
#include "support/SourcedTransport.h"

#include <regex>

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

TEST_F(Handshake, CaptainsRefusedWhileTheBackendFailsAreNoFlood) {
    std::vector<const ScriptedCaptain*> crowd;
    for (int i = 0; i < 30; ++i) Enlist(fmt::format("Kaptan{}", i));
    backend.interceptor = [](const Http::Request&) { return Http::Response{.status = 503}; };
    const auto attempt = [&](int i) { return &Connect(fmt::format("Kaptan{}", i)); };
    for (int i = 0; i < 30; ++i) crowd.push_back(attempt(i));
    // Each tries again two seconds after he is refused: hundreds of refusals in a minute.
    for (double waited = 0; waited < 62; waited += 2) {
        RunFor(2);
        for (int i = 0; i < 30; ++i)
            if (!crowd[i]->IsActive()) crowd[i] = attempt(i);
    }
    backend.interceptor = nullptr;
    EXPECT_GT(http->Count("/api/auth/validate"), 600);
    EXPECT_EQ(CountLogged("without signing in"), 0);
}

TEST_F(Handshake, ACaptainRefusedNowAndThenForMinutesIsNoFlood) {
    Enlist("Rauf");
    backend.interceptor = [](const Http::Request&) { return Http::Response{.status = 401}; };
    // More refusals than a flood's minute has, but some thirty a minute.
    constexpr int Refusals = 70;
    for (int i = 0; i < Refusals; ++i) {
        const ScriptedCaptain& rauf = Connect("Rauf", {.record = false});
        ASSERT_TRUE(RunUntil([&] { return !rauf.IsActive(); }, 3));
        RunFor(2);
    }
    backend.interceptor = nullptr;
    EXPECT_EQ(http->Count("/api/auth/validate"), Refusals);
    EXPECT_EQ(CountLogged("without signing in"), 0);
}

TEST_F(Handshake, AHostileTokenNeverGetsAShip) {
    // Whether the captain is told, and then that trying again is of no use. Only the longest token and the bot's are
    // worth asking the backend about, a text that is not UTF-8 is no message at all, and one larger than any sign-in
    // is not even kept.
    const std::pair<std::string, bool> cases[] = {{std::string(2048, 'x'), true},
                                                  {std::string(2049, 'x'), true},
                                                  {std::string(65'534, 'x'), false},
                                                  {"x\r\nX-Galeborne-Server-Key: guess", true},
                                                  {"sgt1.x\nX-Galeborne-Server-Key: guess", true},
                                                  {"x\x7f", true},
                                                  {"", true},
                                                  {"algyo-wzow:load1", true},
                                                  {"x\xff\xfe", false}};
    for (const auto& [token, told] : cases) captains.emplace_back(token);
    RunFor(2);
    EXPECT_TRUE(Net::Server::Connections().empty());
    auto captain = captains.begin();
    for (const auto& [token, told] : cases) {
        SCOPED_TRACE(token.substr(0, 40));
        ASSERT_EQ(captain->verdict.has_value(), told);
        if (told) EXPECT_FALSE(captain->verdict->Success || captain->verdict->Retryable);
        ++captain;
    }
    EXPECT_EQ(http->Count("/api/auth/validate"), 2);
    EXPECT_EQ(http->Count("/api/server/auth/game-ticket"), 0);
}

TEST_F(Handshake, ASecondRequestDuringTheCheckClosesTheConnectionAsARefusal) {
    Enlist("Rauf");
    HoldAnswers("/api/auth/validate");
    ScriptedCaptain& rauf = Connect("Rauf");
    // And more peers that ask twice than captains are refused in a minute.
    for (int i = 0; i < Net::FloodReport::RefusalsOfAFlood; ++i) captains.emplace_back("made-up");
    RunFor(1);
    for (ScriptedCaptain& asker : captains) asker.SendFrame(Net::HandshakeFrame(AuthRequest{"again"}));
    RunFor(1);
    ReleaseAnswers();
    RunFor(1);
    EXPECT_FALSE(rauf.IsActive());
    EXPECT_EQ(Net::Server::ConnectionCount(), 0);
    EXPECT_EQ(CountLogged("127.0.0.1 opens connections without signing in: their sign-ins are refused"), 1);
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

/// Beside the captains, hosts that open connections and never sign in.
class HandshakeFlood : public Handshake {
protected:
    HandshakeFlood() { Net::Transport::Install(sourced); }
    ~HandshakeFlood() override { Engine::LateFrameEnded.Unsubscribe(this); }

    void Flood(const std::string& host, double handshakesPerSecond, std::string token = {}) {
        Flood({Net::Address::Parse(host, 0).value()}, 4, handshakesPerSecond, std::move(token));
    }

    /// Each frame the flood reaches the server ahead of the captains, as it does when it fills the socket.
    void Flood(const std::vector<Net::Address>& hosts, int socketsPerAddress, double handshakesPerSecond,
               std::string token = {}) {
        const auto server = Net::Address::Parse("127.0.0.1", Net::Server::Port()).value();
        flooder.emplace(hosts, server, socketsPerAddress, handshakesPerSecond, std::move(token));
        Engine::LateFrameEnded.Subscribe(this, [this] { flooder->Update(Clock::PreciseUnscaledTime()); });
    }

    void Flood(const std::vector<Net::Address>& hosts, double handshakesPerSecond, Testing::HandshakeFlooder::Kind kind,
               std::vector<std::string> tokens) {
        const auto server = Net::Address::Parse("127.0.0.1", Net::Server::Port()).value();
        flooder.emplace(hosts, server, 1, handshakesPerSecond, kind, std::move(tokens));
        Engine::LateFrameEnded.Subscribe(this, [this] { flooder->Update(Clock::PreciseUnscaledTime()); });
    }

    /// Begins to connect an enlisted captain whose client is on that address.
    const ScriptedCaptain& ConnectFrom(const std::string& name, const std::string& host) {
        sourced->Source = Net::Address::Parse(host, 0);
        const ScriptedCaptain& captain = Connect(name);
        // Where its client opens its socket.
        RunFrame();
        sourced->Source.reset();
        return captain;
    }

    std::optional<Testing::HandshakeFlooder> flooder;
    std::shared_ptr<Testing::SourcedTransport> sourced = std::make_shared<Testing::SourcedTransport>(*network);
};

constexpr const char* MadeUpToken = "made-up";
using FloodKind = Testing::HandshakeFlooder::Kind;

struct SpreadFlood {
    int addresses;
    double handshakesPerSecond;
    bool tokens;
    /// Each way, for every datagram.
    double delaySeconds = 0;
    /// For which the backend holds each check of a token: long enough for made-up tokens to take every check that the
    /// server runs at once, or none, when the refusals come at once and their connections never confirm them.
    double backendSeconds = 1;
    FloodKind kind = FloodKind::Whole;
    /// Real accounts that the flood's connections sign in with, in turn, over and over.
    int accounts = 0;
    /// A made-up one for the backend to refuse, or one that cannot be a token.
    std::string token = MadeUpToken;
    /// Full-size segments that each connection sends after its token, which can never be read.
    int unreadableSegments = 0;
    /// Each handshake from an address drawn at random, not from each in turn.
    bool drawn = false;
    /// Where a crowd of captains signs in from.
    std::string captainHost = "127.0.0.1";
};

/// Floods the server from many addresses of loopback, as the row says.
class SpreadFloodTest : public HandshakeFlood, public testing::WithParamInterface<SpreadFlood> {
protected:
    void Flood() {
        const SpreadFlood& flood = GetParam();
        network->Conditions.delay = flood.delaySeconds;
        if (flood.tokens && flood.backendSeconds > 0) HoldAnswers("/api/auth/validate", flood.backendSeconds);
        std::vector<std::string> tokens;
        if (flood.tokens) tokens.push_back(flood.token);
        for (int i = 0; i < flood.accounts; ++i) tokens.push_back(Enlist(fmt::format("Storm{}", i)).AccessToken);
        HandshakeFlood::Flood(Testing::LoopbackHosts(flood.addresses), flood.handshakesPerSecond, flood.kind, tokens);
        flooder->unreadableSegments = flood.unreadableSegments;
        if (flood.drawn) flooder->DrawSockets();
    }

    /// Whether the flood's connections never sign in, which the server names once.
    [[nodiscard]] static bool OfStrangers() { return GetParam().kind == FloodKind::Whole && GetParam().accounts == 0; }
};

class HandshakeSpreadFlood : public SpreadFloodTest {};

TEST_P(HandshakeSpreadFlood, NewcomersFromEitherEndOfLoopbackGetToSea) {
    const auto [addresses, handshakesPerSecond, tokens, delaySeconds, backendSeconds, kind, storm, token, unreadable,
                drawn, captainHost] = GetParam();
    Enlist("Rauf");
    Enlist("Piri");
    Flood();
    RunFor(4);
    const ScriptedCaptain& rauf = ConnectFrom("Rauf", "127.0.0.1");
    const ScriptedCaptain& piri = ConnectFrom("Piri", "127.255.255.254");
    EXPECT_TRUE(RunUntil([&] { return rauf.IsInitialized() && piri.IsInitialized(); }, 5));
    EXPECT_TRUE(rauf.IsInitialized());
    EXPECT_TRUE(piri.IsInitialized());
    // The flood is one: it filled the server's room for connections that have not signed in, took its checks, or had
    // its sign-ins refused, and is named once, with the number of its addresses.
    if (tokens && token == MadeUpToken)
        EXPECT_GT(http->Count("/api/auth/validate"),
                  std::min<double>(handshakesPerSecond, GaleborneNetworkAuthenticator::MaximumPendingAuthentications));
    if (storm > 0) EXPECT_GT(http->Count("/api/auth/validate"), 200);
    RunFor(Net::FloodReport::CountingSeconds);
    // Greetings and made-up cookies open no connection.
    if (kind != FloodKind::Whole) EXPECT_EQ(CountLogged("connections without signing in"), 0);
    if (!OfStrangers()) return;
    EXPECT_EQ(CountLogged("connections without signing in"), 1);
    if (addresses == 1) {
        EXPECT_EQ(CountLogged("] 127.0.1.1 opens connections without signing in"), 1);
    } else {
        std::smatch named;
        const auto line = std::ranges::find_if(logged, [&](const std::string& line) {
            return std::regex_search(line, named, std::regex(R"(\] (\d+) addresses open connections without signing)"));
        });
        ASSERT_NE(line, logged.end());
        EXPECT_GE(std::stoi(named[1]), std::min(addresses, 50));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Floods, HandshakeSpreadFlood,
    testing::Values(SpreadFlood{1000, 8000, false}, SpreadFlood{1000, 8000, true}, SpreadFlood{1000, 8000, true, 0, 0},
                    SpreadFlood{400, 80, false}, SpreadFlood{400, 80, true}, SpreadFlood{400, 80, false, 0.3},
                    SpreadFlood{253, 20'000, false}, SpreadFlood{253, 20'000, true},
                    SpreadFlood{253, 20'000, true, 0, 0}, SpreadFlood{1, 300, true, 0, 0},
                    SpreadFlood{10'000, 60'000, false, 0, 0, FloodKind::Greetings},
                    SpreadFlood{1000, 40'000, false, 0, 0, FloodKind::ForgedConfirms},
                    SpreadFlood{253, 3000, false, 0, 0, FloodKind::Whole, 36},
                    // Tokens that cannot be tokens: they would break the check's header, are too
                    // long to be checked, or are no text.
                    SpreadFlood{253, 2000, true, 0, 0, FloodKind::Whole, 0, "made-up\r\nX-Made-Up: 1"},
                    SpreadFlood{253, 2000, true, 0, 0, FloodKind::Whole, 0, std::string(65'534, 'x')},
                    SpreadFlood{253, 2000, true, 0, 0, FloodKind::Whole, 0, "made-up-\xff\xfe"}));

// More hosts than the server remembers, in turn or drawn at random: newcomers above and below them take turns with
// them all the same.
INSTANTIATE_TEST_SUITE_P(
    Unremembered, HandshakeSpreadFlood,
    testing::Values(
        SpreadFlood{.addresses = 10'000, .handshakesPerSecond = 20'000, .backendSeconds = 0, .drawn = true},
        SpreadFlood{
            .addresses = 10'000, .handshakesPerSecond = 20'000, .tokens = true, .backendSeconds = 0, .drawn = true},
        SpreadFlood{.addresses = 60'000, .handshakesPerSecond = 4000, .backendSeconds = 0},
        SpreadFlood{.addresses = 120'000, .handshakesPerSecond = 10'000, .backendSeconds = 0}));

class HundredCaptains : public SpreadFloodTest {};

TEST_P(HundredCaptains, BehindOneAddressAllGetToSeaWhileManyAddressesFlood) {
    std::vector<const ScriptedCaptain*> crowd;
    for (int i = 0; i < 100; ++i) Enlist(fmt::format("Kaptan{}", i));
    Flood();
    RunFor(2);
    sourced->Source = Net::Address::Parse(GetParam().captainHost, 0);
    // Whoever is turned away tries again, as the game does.
    const auto attempt = [&](int i) { return &Connect(fmt::format("Kaptan{}", i)); };
    for (int i = 0; i < 100; ++i) crowd.push_back(attempt(i));
    const auto atSea = [&] { return std::ranges::count_if(crowd, &ScriptedCaptain::IsInitialized); };
    for (double waited = 0; waited < 30 && atSea() < 100; waited += 2) {
        RunFor(2);
        for (int i = 0; i < 100; ++i)
            if (!crowd[i]->IsActive()) crowd[i] = attempt(i);
    }
    EXPECT_EQ(atSea(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Floods, HundredCaptains,
    testing::Values(SpreadFlood{253, 20'000, false, 0, 0}, SpreadFlood{253, 20'000, true, 0, 0},
                    SpreadFlood{10'000, 60'000, false, 0, 0, FloodKind::Greetings},
                    SpreadFlood{1000, 20'000, false, 0, 0, FloodKind::ForgedConfirms},
                    SpreadFlood{253, 3000, false, 0, 0, FloodKind::Whole, 36},
                    // Full-size datagrams, and sign-ins that come late, as they do when the
                    // socket overflows and they are sent again.
                    SpreadFlood{10'000, 3000, true, 0.25, 0, FloodKind::Whole, 0, std::string(65'534, 'x'), 127},
                    SpreadFlood{10'000, 3000, true, 0.25, 0, FloodKind::Whole, 0, MadeUpToken, 127}));

INSTANTIATE_TEST_SUITE_P(
    Unremembered, HundredCaptains,
    testing::Values(SpreadFlood{.addresses = 10'000, .handshakesPerSecond = 20'000, .backendSeconds = 0, .drawn = true},
                    SpreadFlood{.addresses = 10'000,
                                .handshakesPerSecond = 20'000,
                                .backendSeconds = 0,
                                .drawn = true,
                                .captainHost = "127.254.200.1"},
                    SpreadFlood{.addresses = 120'000, .handshakesPerSecond = 10'000, .backendSeconds = 0}));

TEST_F(Handshake, ACookieIssuedLateInItsPeriodHoldsInTheNext) {
    Enlist("Rauf");
    network->Conditions.delay = 0.3;
    constexpr double CookiePeriod = 10;
    // The greeting comes a moment before the period ends, and its confirmation after.
    ASSERT_TRUE(
        RunUntil([] { return std::fmod(Clock::PreciseUnscaledTime(), CookiePeriod) > CookiePeriod - 0.6; }, 11));
    const ScriptedCaptain& rauf = Connect("Rauf");
    EXPECT_TRUE(RunUntil([&] { return rauf.IsInitialized(); }, 8));
}

TEST_F(HandshakeFlood, AccountsAtSeaThatFloodLeaveTheirTurnsToOthers) {
    const std::vector<Net::Address> hosts = Testing::LoopbackHosts(16, 0, 100);
    std::vector<const ScriptedCaptain*> atSea;
    for (int i = 0; i < 16; ++i) {
        Enlist(fmt::format("Storm{}", i));
        atSea.push_back(&ConnectFrom(fmt::format("Storm{}", i), hosts[i].Host()));
    }
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(atSea, &ScriptedCaptain::IsInitialized); }, 5));
    RunFor(2);
    // Their hosts now hand the server complete handshakes that never sign in, several in each frame.
    Flood(hosts, 4, 2000);
    RunFor(2);
    Enlist("Rauf");
    Enlist("Piri");
    const ScriptedCaptain& rauf = ConnectFrom("Rauf", "127.0.0.1");
    const ScriptedCaptain& piri = ConnectFrom("Piri", "127.255.255.254");
    EXPECT_TRUE(RunUntil([&] { return rauf.IsInitialized() && piri.IsInitialized(); }, 5));
    EXPECT_TRUE(std::ranges::all_of(atSea, &ScriptedCaptain::IsInitialized));
}

TEST_F(HandshakeFlood, ACaptainBackAtOnceGetsToSeaLikeANewcomer) {
    Enlist("Rauf");
    Flood(Testing::LoopbackHosts(3000), 1, 10'000);
    RunFor(4);
    for (int time = 0; time < 4; ++time) {
        SCOPED_TRACE(time);
        ScriptedCaptain& rauf = Connect("Rauf", {.record = false});
        ASSERT_TRUE(RunUntil([&] { return rauf.IsInitialized(); }, 5));
        RunFor(0.3);
        rauf.Disconnect();
        RunFor(0.3);
    }
}

TEST_F(HandshakeFlood, AnIpv6HostWithAWholeSlash64IsOneHost) {
    Enlist("Rauf");
    std::vector<Net::Address> slash64;
    for (int i = 1; i <= 1000; ++i) slash64.push_back(Net::Address::Parse(fmt::format("2001:db8::{:x}", i), 0).value());
    Flood(slash64, 1, 8000);
    RunFor(2);
    const ScriptedCaptain& rauf = ConnectFrom("Rauf", "2001:db8:0:1::1");
    EXPECT_TRUE(RunUntil([&] { return rauf.IsInitialized(); }, 5));
    EXPECT_EQ(CountLogged("2001:db8::/64 opens connections without signing in"), 1);
}

TEST_F(HandshakeFlood, ManyAddressesFloodingTogetherAreReportedInOneLineAMinute) {
    Flood(Testing::LoopbackHosts(400), 1, 80);
    // The first are closed once the flood has filled the server's room, and the line follows a minute later.
    RunFor(70);
    EXPECT_EQ(CountLogged("addresses open connections without signing in, more than the server has room for"), 1);
    const auto reports = std::ranges::count_if(logged, [](const std::string& line) {
        return std::regex_search(line,
                                 std::regex(R"(\] \d{3} addresses open connections without signing in: \d{4} closed )"
                                            R"(in the last minute, the most of 127\.0\.\d\.\d+ \(\d+\), )"
                                            R"(127\.0\.\d\.\d+ \(\d+\), 127\.0\.\d\.\d+ \(\d+\)$)"));
    });
    EXPECT_EQ(reports, 1);
}

TEST_F(HandshakeFlood, ACaptainOfAnotherAddressSignsInAllTheSame) {
    Enlist("Rauf");
    Flood("127.0.0.2", 8000);
    RunFor(2);
    const ScriptedCaptain& rauf = Connect("Rauf");
    ASSERT_TRUE(RunUntil([&] { return rauf.verdict.has_value(); }, 5));
    EXPECT_TRUE(rauf.verdict->Success);
    // More than the server keeps of connections that have not signed in.
    EXPECT_GT(flooder->Welcomed(), 256) << flooder->Begun();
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
    // More tokens than checks, and fewer than the connections that the server keeps while they wait.
    Flood("127.0.0.2", 150, "made-up");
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

TEST_F(HandshakeFlood, AConnectionThatTakesItsShipOverIsNeverGivenUp) {
    Enlist("Rauf");
    const ScriptedCaptain& first = Connect("Rauf");
    ASSERT_TRUE(RunUntil([&] { return first.IsInitialized(); }, 5));
    // A check so long that, once it is over, the second connection is old enough to be closed to make room while it
    // waits for the first to close.
    HoldAnswers("/api/auth/validate", 1);
    Flood("127.0.0.1", 2000);
    RunFor(2);
    const ScriptedCaptain& second = Connect("Rauf");
    ASSERT_TRUE(RunUntil([&] { return second.verdict.has_value(); }, 5));
    EXPECT_TRUE(second.verdict->Success);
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
