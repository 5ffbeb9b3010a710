#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/LogThrottle.h"
#include "engine/io/Files.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/session/GaleborneNetworkManager.h"
#include "presentation/RuntimeDiagnosticLog.h"
#include "support/BadMessageFlooder.h"
#include "support/ServerScenario.h"

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;

class LogFlood : public Testing::ServerScenario {
protected:
    ~LogFlood() override { Engine::LateFrameEnded.Unsubscribe(this); }

    /// Each frame the flood reaches the server ahead of the captains, as it does when it fills the socket.
    void Flood(int addresses, double connectionsPerSecond) {
        const auto server = Net::Address::Parse("127.0.0.1", Net::Server::Port()).value();
        flooder.emplace(addresses, server, connectionsPerSecond);
        Engine::LateFrameEnded.Subscribe(this, [this] { flooder->Update(Clock::PreciseUnscaledTime()); });
    }
    void EndFlood() { Engine::LateFrameEnded.Unsubscribe(this); }

    /// The captain signs in, and says goodbye as soon as he is let in.
    void SignInAndLeave(const std::string& name) {
        ScriptedCaptain& captain = Connect(name, {.record = false});
        EXPECT_TRUE(RunUntil([&] { return captain.verdict && captain.verdict->Success; })) << name;
        captain.Disconnect();
        EXPECT_TRUE(RunUntil([] { return Net::Server::ConnectionCount() == 0; })) << name;
        Kill(captain);
    }

    [[nodiscard]] static std::string SessionLog() {
        return Files::Read(Scene::First<Presentation::RuntimeDiagnosticLog>()->LogPath()).value_or("");
    }

    std::optional<Testing::BadMessageFlooder> flooder;
};

TEST_F(LogFlood, BadMessagesFromManyAddressesLeaveTheLogRoomForTheNextNewcomer) {
    Enlist("Rauf");
    RunFor(1);
    const std::size_t before = SessionLog().size();
    Flood(500, 1000);
    RunFor(90);
    EndFlood();
    RunFor(1);
    const std::string flooded = SessionLog();
    Rejoin("Rauf");

    // As many as the server opens under a flood, some 32 a frame, each of which sends its bad message.
    EXPECT_GT(flooder->Welcomed(), 40'000);
    // A few lines of each kind and then a count a minute, where a line for each connection came to 10 MiB in 74 s.
    EXPECT_LT(flooded.size() - before, 16U << 10);
    // And the flood itself, each of whose connections is a sign-in refused.
    for (const std::string_view kind :
         {"unknown handshake message", "before the handshake was over", "the message ends too early",
          "left out of the log", "addresses open connections without signing in: their sign-ins are refused"})
        EXPECT_TRUE(Text::Contains(flooded, kind)) << kind;
    EXPECT_TRUE(Text::Contains(SessionLog().substr(flooded.size()), "accepted; connections=1"));
}

TEST_F(LogFlood, WhatManyCaptainsCauseIsHeardOfNowAndThen) {
    constexpr int Many = 8;
    std::vector<ScriptedCaptain*> aboard;
    for (int i = 0; i < Many; ++i) aboard.push_back(&Join(fmt::format("Kaptan{}", i)));
    for (ScriptedCaptain* captain : aboard) {
        captain->Send(CmdChangeMap{"1/2"});
        captain->Send(CmdChangeMap{"1/2"});
    }
    // Captains whose tokens are good, and who find the server full once the backend has said so.
    HoldAnswers("/api/auth/validate");
    for (int i = 0; i < Many; ++i) {
        Enlist(fmt::format("Sonraki{}", i));
        Connect(fmt::format("Sonraki{}", i));
    }
    RunFor(1);
    GaleborneNetworkManager::Instance()->Config.MaxConnections = Many;
    ReleaseAnswers();
    RunFor(1);
    for (const ScriptedCaptain* captain : aboard) Kill(*captain);
    RunFor(GaleborneNetworkManager::Instance()->Config.InactivityTimeout + LogThrottle::SecondsPerLine);

    // Each captain who breaks the command rules is named; a few of the many refused are.
    EXPECT_EQ(CountLogged("category=map_spam score="), Many);
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {"Refused connection ", "Refused connections: the server is full: 3 more"},
        {": timed out", "connections that failed: 3 more"}};
    for (const auto& [line, count] : kinds) {
        EXPECT_EQ(CountLogged(line), int(LogThrottle::Burst)) << line;
        EXPECT_EQ(CountLogged(count), 1) << count;
    }
    EXPECT_EQ(CountLogged("accepted; connections="), Many);
}

TEST_F(LogFlood, ACaptainWhoSignsInOverAndOverIsCountedAndHeardOfAgainAfterAWhileAway) {
    constexpr int Times = 20, Written = int(KeyedLogThrottle::Burst), AtOnce = 100;
    Enlist("Rauf");
    for (int i = 0; i < AtOnce; ++i) Enlist(fmt::format("Reis{}", i));
    for (int i = 0; i < Times; ++i) SignInAndLeave("Rauf");
    RunFor(KeyedLogThrottle::SecondsPerCount);
    for (const std::string_view line : {"accepted; connections=", "closed; connections="})
        EXPECT_EQ(CountLogged(line), Written) << line;
    for (const std::string_view kind : {"Connection accepted: ", "Connection closed: "})
        EXPECT_EQ(CountLogged(fmt::format("{}{} more in the last 60 s, left out of the log: all from {}", kind,
                                          Times - Written, PlayerId("Rauf"))),
                  1)
            << kind;

    // Back after a while away.
    RunFor(KeyedLogThrottle::SecondsPerLine);
    SignInAndLeave("Rauf");
    EXPECT_EQ(CountLogged("accepted; connections="), Written + 1);

    // A hundred sign in together after a restart.
    CrashServer();
    StartServer();
    for (int i = 0; i < AtOnce; ++i) Connect(fmt::format("Reis{}", i), {.record = false});
    EXPECT_TRUE(RunUntil([&] {
        return std::ranges::all_of(
            captains, [](const ScriptedCaptain& captain) { return captain.verdict && captain.verdict->Success; });
    }));
    EXPECT_EQ(CountLogged("accepted; connections="), Written + 1 + AtOnce);
}

TEST_F(LogFlood, ACaptainWhoTakesOverHisOwnShipOverAndOverIsCountedToo) {
    constexpr int Times = 12, Written = int(KeyedLogThrottle::Burst);
    Enlist("Rauf");
    const std::string& rauf = PlayerId("Rauf");
    // Each sign-in leaves the ship at sea for the next, which takes it over.
    const ScriptedCaptain* aboard = &Rejoin("Rauf");
    for (int i = 0; i < Times; ++i) {
        const ScriptedCaptain& next = Rejoin("Rauf");
        Kill(*aboard);
        aboard = &next;
    }
    RunFor(KeyedLogThrottle::SecondsPerCount);
    const std::pair<std::string, std::string_view> kinds[] = {
        {"accepted; connections=", "[NETWORK] Connection accepted"},
        {"closed; connections=", "[NETWORK] Connection closed"},
        {"Combat logout avatar protected: player=" + rauf, "Combat logout avatar protected"},
        {"Combat logout avatar resumed: player=" + rauf, "Combat logout avatar resumed"},
        {fmt::format("Player {} resumed the ship left at sea.", rauf), "[NETWORK] Player resumed the ship left at sea"},
        {"[SESSION_RESUME_INIT] player=" + rauf, "[SESSION_RESUME_INIT]"}};
    for (const auto& [line, kind] : kinds) {
        EXPECT_EQ(CountLogged(line), Written) << line;
        EXPECT_EQ(std::ranges::count_if(logged,
                                        [&](const std::string& each) {
                                            return each.starts_with(fmt::format("{}: ", kind)) &&
                                                   Text::Contains(each, "left out of the log: all from " + rauf);
                                        }),
                  1)
            << kind;
    }
}

}
}
