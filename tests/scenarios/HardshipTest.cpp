/*
 * Scenario tests that run a game server, its backend and simulated captains through a full disk, a
 * crash, a late reconnect, a flood of junk traffic and a lossy network. The fixture's helpers set
 * up a nearly sunk ship, a broadside and a disk that takes no more data. Each test drives
 * simulated time itself, so what it sends takes effect only as frames are run. Expectations are
 * read from server state, logged lines, messages received by captains and the reward journals.
 */
#include "combat/MarketSystem.h"
#include "engine/core/ScopeGuard.h"
#include "engine/net/Client.h"
#include "engine/net/Manager.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "support/RewardAudit.h"
#include "support/ServerScenario.h"
#include "world/ClickToMoveShip.h"
#include "world/PlayerShip.h"

#include <csignal>
#include <sys/resource.h>

namespace Galeborne::Online {
namespace {

using Testing::ScriptedCaptain;

class Hardship : public Testing::ServerScenario {
protected:
    /// On a map where captains may fight, one hit from sinking.
    ScriptedCaptain& JoinWounded(const std::string& name) {
        ScriptedCaptain& captain = Join(name, {"3/1", 165, 174});
        Await(ShipOf(captain).ServerTakeDamage(24'999, nullptr, nullptr, false));
        return captain;
    }

    void Fire(ScriptedCaptain& captain, const ScriptedCaptain& target) {
        captain.Send(CmdRequestBroadside{target.ShipId(), 0, false});
        RunFor(5);
    }

    /// No file of this process can grow while the guard lives.
    [[nodiscard]] static auto FillDisk() {
        // Only the soft limit drops to zero; keeping the hard limit lets the guard raise it again
        // without privileges. SIGXFSZ is ignored because its default action would kill the
        // process, whereas now the write fails with an error the server can handle.
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full{0, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        return ScopeGuard([before] { setrlimit(RLIMIT_FSIZE, &before); });
    }

    static Vec3 Anywhere() { return {Random::Float(-170, 170), 0, Random::Float(-170, 170)}; }
};

TEST_F(Hardship, AFullDiskRefusesNewRewardsAndACrashLosesNoOldOne) {
    Testing::RewardAudit audit(dataFolder.Path());
    ScriptedCaptain& rauf = Join("Rauf", {"3/1", 160, 174});
    ScriptedCaptain& diver = Join("Dalgic", {"1/1"});
    // The captured id outlives each call, so a second call passes over the barrel used by the
    // first and keeps teleporting until another heads the snapshot. The 0.6 s run gives the server
    // time to send a snapshot for the new spot.
    auto stayAtANewBarrel = [&, taken = std::string()]() mutable {
        while (true) {
            ShipOf(diver).Teleport(Anywhere(), {});
            RunFor(0.6);
            const auto seen = diver.Last<TargetPearlSnapshot>();
            if (seen.ids.empty() || seen.ids[0] == taken) continue;
            taken = seen.ids[0];
            ShipOf(diver).Teleport(seen.positions[0], {});
            return RunFor(2);
        }
    };
    // The backend carries out the request but the server is told it failed, so the reward stays
    // journalled although it has already been paid.
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (!request.url.ends_with("/pvp/sink") && !request.url.ends_with("/grant")) return std::nullopt;
        backend.Answer(request);
        return Http::Response{.status = 500};
    };
    Fire(rauf, JoinWounded("Birinci"));
    stayAtANewBarrel();
    // One entry for the sinking and one for the barrel.
    ASSERT_EQ(audit.ReadJournals(), 2u);

    const ScriptedCaptain& spared = JoinWounded("Ikinci");
    {
        const auto full = FillDisk();
        Fire(rauf, spared);
        stayAtANewBarrel();
    }
    EXPECT_FALSE(ShipOf(spared).IsSunk());
    EXPECT_EQ(CountLogged("PvP outbox write failed; lethal hit rejected"), 1);
    EXPECT_EQ(CountLogged("SeaPearl journal write failed"), 1);

    CrashServer();
    EXPECT_EQ(audit.ReadJournals(), 2u);
    // Real answers must be back before the restart, when the journalled requests are sent a second
    // time.
    backend.interceptor = nullptr;
    StartServer();
    ASSERT_TRUE(RunUntil([&] { return audit.ReadJournals() == 0; }));
    backend.service.Transact([&](LocalBackend::Context& context) {
        EXPECT_EQ(Text::Join(audit.Discrepancies(context.database), "\n"), "");
    });
}

TEST_F(Hardship, ACaptainWhoReturnsJustAsTheOldShipGoesStillHasOnlyOne) {
    JoinWounded("Rauf").Disconnect();
    RunFor(18.5);
    // Accepted before the ship's 20 seconds are over, but the request for a ship arrives after them.
    ScriptedCaptain slow(accounts.at("Rauf").AccessToken);
    // The comma expression updates the captain only while no connection is counted. He then stays
    // idle through the next wait, which holds back his request until the old ship is gone.
    ASSERT_TRUE(RunUntil([&] { return Net::Server::ConnectionCount() == 1 || (slow.Update(), false); }));
    ASSERT_TRUE(RunUntil([] { return !Scene::First<NetworkPlayerAvatar>(); }));
    ASSERT_TRUE(RunUntil([&] { return slow.Update(), slow.IsInitialized(); }));

    Rejoin("Rauf");
    EXPECT_EQ(Scene::All<NetworkPlayerAvatar>().size(), 1u);
}

TEST_F(Hardship, AFloodOfGarbageAndOfStrangersDoesNotDisturbTheCaptains) {
    ScriptedCaptain& rauf = Join("Rauf");
    Enlist("Piri");
    const ScriptedCaptain* newcomer = nullptr;
    std::deque<ScriptedCaptain> liars;
    std::deque<Net::Dialer> idlers;
    Net::Buffer noise(Net::MaxDatagramSize);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(Random::Shared().Bits());

    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 1500; ++i) {
            // The range reaches past both ends of the known packet kinds, so valid and unknown
            // ones are mixed.
            noise[0] =
                static_cast<uint8_t>(Random::Int(int(Net::PacketKind::Hello) - 1, int(Net::PacketKind::Goodbye) + 2));
            network->Post({.port = uint16_t(i)}, 7777, Net::Bytes(noise).first(Random::Int(0, 100)));
        }
        // Over 60 frames this makes 480 liars and 480 idlers, far above the 400 connections
        // tolerated below.
        for (int i = 0; i < 8; ++i) {
            liars.emplace_back(fmt::format("token{}", liars.size()));
            idlers.emplace_back("127.0.0.1", 7777);
        }
        for (ScriptedCaptain& liar : liars) liar.Update();
        for (Net::Dialer& idler : idlers) {
            idler.Receive(Clock::PreciseUnscaledTime());
            idler.Flush(Clock::PreciseUnscaledTime());
        }
        if (frame == 40) newcomer = &Connect("Piri");
        if (frame % 10 == 0) rauf.Send(CmdChangeMap{"9/2"});
        RunFrame();
        // Commands go out on frames 0, 10, 20 and so on: frame 9 still expects one answer, frame
        // 10 already two.
        ASSERT_EQ(rauf.Count<TargetCorrectMap>(), frame / 10 + 1) << "answered within the frame";
    }
    EXPECT_TRUE(newcomer->IsInitialized());
    EXPECT_LT(Net::Server::Connections().size(), 400u);
    RunFor(16);
    EXPECT_EQ(Net::Server::Connections().size(), 2u);
}

TEST_F(Hardship, TheRealClientAtItsBusiestIsNotDroppedOverABadNetwork) {
    Entity& ship = Scene::Create(std::string(World::PlayerShipName));
    auto& helm = ship.Add<World::ClickToMoveShip>();
    auto& market = ship.Add<Combat::MarketSystem>();
    GameSession::Begin(Enlist("Rauf"));
    Net::Manager::Instance()->StartClient();
    RunFor(3);

    network->Conditions = {.loss = 0.25, .delay = 0.25, .jitter = 0.1};
    // 12,000 frames of 0.05 s are ten minutes.
    for (int frame = 0; frame < 10 * 60 * 20; ++frame) {
        NetworkPlayerAvatar* avatar = NetworkPlayerAvatar::Local();
        ASSERT_TRUE(avatar) << "after " << frame / 20 << " s";
        helm.SetDestination({Random::Float(150, 170), 0, 174});
        if (frame % 20 == 0) market.ToggleCebe();
        if (frame % 40 == 0) avatar->RequestUpgradeRefresh();
        RunFrame(0.05);
        http->sent.clear();
    }
}

}
}
