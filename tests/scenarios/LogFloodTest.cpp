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
    for (const std::string_view kind : {"unknown handshake message", "before the handshake was over",
                                        "the message ends too early", "Token validation failed", "left out of the log"})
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

    const std::pair<std::string_view, std::string_view> kinds[] = {
        {"category=map_spam score=", "category=map_spam: 3 more"},
        {"Refused connection ", "Refused connections: the server is full: 3 more"},
        {": timed out", "connections that failed: 3 more"}};
    for (const auto& [line, count] : kinds) {
        EXPECT_EQ(CountLogged(line), int(LogThrottle::Burst)) << line;
        EXPECT_EQ(CountLogged(count), 1) << count;
    }
    EXPECT_EQ(CountLogged("accepted; connections="), Many);
}

}
}
