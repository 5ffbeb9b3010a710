#include "app/DeveloperScene.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/rules/CombatTypes.h"
#include "engine/core/Guid.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Model.h"
#include "engine/net/Manager.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcProtocol.h"
#include "support/ServerScenario.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/PlayerCareerStats.h"
#include "world/ClickToMoveShip.h"
#include "world/MapWorldManager.h"
#include "world/NpcWorldManager.h"
#include "world/PlayerShip.h"
#include "world/PlayerShipDesignController.h"
#include "world/SeaTest.h"
#include "world/rules/ShipDesignCatalog.h"

namespace Galeborne::Online {
namespace {

using namespace Combat;

/// The real client with a bare player ship, beside the server.
class AvatarOwner : public Testing::ServerScenario {
protected:
    void SignIn(const Testing::Berth& berth) {
        GameSession::Begin(Enlist("Rauf", berth));
        Net::Manager::Instance()->StartClient();
        RunFor(3);
    }

    NetworkPlayerAvatar& OnServer() const { return *Handle(NetworkPlayerAvatar::FindServerAvatar(PlayerId("Rauf"))); }

    Entity& ship = Scene::Create(std::string(World::PlayerShipName));
    Damageable& hull = ship.Add<Damageable>();
    World::ClickToMoveShip& helm = ship.Add<World::ClickToMoveShip>();
    PlayerProgression& wallet = ship.Add<PlayerProgression>();
    MarketSystem& market = ship.Add<MarketSystem>();
};

TEST_F(AvatarOwner, TheCebeSwitchReachesTheServerHoweverEarlyOrOftenItIsThrown) {
    market.ToggleCebe();
    SignIn({});
    Await(OnServer().ServerTakeDamage(1000, nullptr, nullptr, false));
    RunFor(0.5);
    EXPECT_NEAR(hull.CurrentHealth(), 24100, 0.1f);
    EXPECT_EQ(market.Cebe(), 24);

    network->Conditions = {.delay = 0.04, .jitter = 0.03};
    for (int i = 0; i < 101; ++i) {
        market.ToggleCebe();
        RunFor(0.1);
    }
    RunFor(1);
    Await(OnServer().ServerTakeDamage(1000, nullptr, nullptr, false));
    RunFor(0.5);
    EXPECT_NEAR(hull.CurrentHealth(), 23100, 0.1f);
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

TEST_F(AvatarOwner, ADesignWornBeforeSigningInReachesTheServerAndALockedOneDoesNot) {
    Assets::Provide("Models/NPC/Elite/elit1",
                    std::make_shared<Model>(Model{.Nodes = {Testing::SeaTest::BoxNode("Hull", {0, 0, 0}, {2, 2, 6})}}));
    auto& designs = ship.Add<World::PlayerShipDesignController>();
    ASSERT_TRUE(designs.Apply(*World::ShipDesignCatalog::TryGet("elit1")));
    SignIn({.veteran = false});
    const Testing::ScriptedCaptain& onlooker = Join("Piri");
    EXPECT_EQ(onlooker.captains.at(OnServer().NetworkId()).shipDesignId, "elit1");

    Testing::ScriptedCaptain& cheat = Join("Hileci", {.veteran = false});
    Do(cheat, CmdSetShipDesign{"elit4"});
    EXPECT_EQ(cheat.State().shipDesignId, "");
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

TEST_F(AvatarOwner, ARunOfPurchasesIsNoSpamAndItsLastOneReachesTheServer) {
    SignIn({});
    int hullTier = 1;
    backend.interceptor = [&](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/server/upgrades/")) return std::nullopt;
        return Http::Response{.status = 200, .body = fmt::format(R"({{"hull":{}}})", hullTier)};
    };
    while (hullTier < 10) {
        ++hullTier;
        NetworkPlayerAvatar::Local()->RequestUpgradeRefresh();
        NetworkPlayerAvatar::Local()->RequestFleetRefresh();
        RunFor(0.1);
    }
    RunFor(2);
    backend.interceptor = nullptr;
    EXPECT_EQ(hull.MaximumHealth(), 275000);
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

TEST_F(AvatarOwner, HammeringABonusMapKeyInCombatIsNoSpam) {
    SignIn({});
    OnServer().ServerApplyNpcDamage(100, 0);
    for (int press = 0; press < 30; ++press) {
        ASSERT_NE(NetworkPlayerAvatar::Local(), nullptr) << press;
        NetworkPlayerAvatar::Local()->RequestEnterBonusMap("green");
        RunFor(0.2);
    }
    EXPECT_EQ(CountLogged("[SECURITY]"), 0);
}

TEST_F(AvatarOwner, TheShipSailsToTheBorderAndIsNotPulledBackAfterTheCrossing) {
    SignIn({.map = "1/1", .x = 150, .z = 174});
    network->Conditions = {.loss = 0.1, .delay = 0.1, .jitter = 0.05};
    helm.SetDestination({175, 0, 174});
    RunFor(6);
    EXPECT_FALSE(helm.HasDestination() || OnServer().IsServerMoving());
    EXPECT_LT(Math::FlatDistance(ship.Position(), OnServer().Owner().Position()), 0.1f);

    World::MapWorldManager::MapTransitionRequested.Raise("1/2");
    ASSERT_TRUE(RunUntil([] { return World::MapWorldManager::CurrentMapId() == "1/2"; }));
    for (int frame = 0; frame < 30; ++frame, RunFrame()) ASSERT_NEAR(ship.Position().x, -170, 0.1f) << frame;
}

TEST_F(AvatarOwner, ARefusedBonusEntryIsNotHiddenBehindItsCountdown) {
    auto& wealth = ship.Add<UI::WealthHud>();
    SignIn({.x = 150, .z = 174});
    wealth.UseBonusMap("green");
    RunFor(1);
    EXPECT_TRUE(wealth.IsCountdownShown());
    RunFor(5);
    EXPECT_EQ(http->Count("/bonus-map/enter"), 1);
    EXPECT_FALSE(wealth.IsCountdownShown());
}

TEST_F(AvatarOwner, ABonusRunLostWithTheConnectionEndsOnTheClientToo) {
    SignIn({.map = "2/1", .x = 150, .z = 174});
    backend.Operate({"grant", "Rauf", "red_map", "1"});
    NetworkPlayerAvatar::Local()->RequestEnterBonusMap("red");
    ASSERT_TRUE(RunUntil([] { return World::MapWorldManager::Instance()->IsBonusMap(); }));

    Net::Manager::Instance()->StopClient();
    RunFor(1);
    Net::Manager::Instance()->StartClient();
    RunFor(3);
    EXPECT_EQ(OnServer().MapId(), "2/1");
    EXPECT_EQ(World::MapWorldManager::CurrentMapId(), "2/1");
}

TEST_F(AvatarOwner, TheServersFightsCountInTheCareerAndTheLocalFleetStaysAshore) {
    const auto& career = ship.Add<UI::PlayerCareerStats>();
    App::AddDeveloperTools(ship);
    SignIn({.x = 150, .z = 174});
    EXPECT_EQ(World::NpcWorldManager::Instance()->SpawnForTest(World::NpcArchetype::Pirate), nullptr);

    auto& moored = *Scene::Instantiate(NetworkNpcProtocol::Template)->Get<NetworkNpcAvatar>();
    moored.Configure(OnServer().MapId(), "Korsan", World::NpcArchetype::Pirate, OnServer().Owner().Position());
    moored.SetEnabled(false);
    Net::Server::Spawn(moored);
    RunFor(1);
    const Handle<NetworkNpcAvatar> pirate = [&]() -> NetworkNpcAvatar* {
        for (auto* npc : Scene::All<NetworkNpcAvatar>())
            if (!npc->IsServer() && npc->NetworkId() == moored.NetworkId()) return npc;
        return nullptr;
    }();
    ASSERT_TRUE(pirate);
    for (int shot = 0; shot < 60 && !moored.IsSunk(); ++shot) {
        NetworkPlayerAvatar::Local()->RequestBroadside(*pirate, static_cast<int>(AmmunitionType::Basic), false);
        RunFor(3);
    }
    RunFor(1);
    EXPECT_TRUE(moored.IsSunk());
    EXPECT_GE(career.TotalDamage(), moored.Owner().Get<Damageable>()->MaximumHealth());
    EXPECT_EQ(std::pair(career.NpcsSunk(), career.PlayersSunk()), std::pair(1, 0));
}

TEST_F(AvatarOwner, AQuestAnswerWithoutABalanceLeavesWalletAndLevelAlone) {
    SignIn({.x = 150, .z = 174});
    wallet.RestoreAccountState(500, 7, 0, 9);
    backend.interceptor = [](const Http::Request& request) -> std::optional<Http::Response> {
        if (!Text::Contains(request.url, "/quests/event")) return std::nullopt;
        return Http::Response{.status = 200, .body = R"({"quest":{"questIndex":0}})"};
    };
    helm.SetDestination({130, 0, 174});
    RunFor(4);
    EXPECT_GT(http->Count("/quests/event"), 0);
    EXPECT_EQ(wallet.Gold(), 500);
    EXPECT_EQ(OnServer().PlayerLevel(), 9);
}

TEST_F(AvatarOwner, EveryPaymentBringsTheWalletAsTheBackendKeepsIt) {
    SignIn({.map = "3/1", .x = 150, .z = 174});
    const std::pair<std::string_view, std::function<void()>> payments[] = {
        {"a pirate's reward",
         [&] {
             OnServer().ServerGrantNpcReward(700, 40, World::NpcArchetype::Pirate, "3/1", 100, true, 3,
                                             Guid::NewText());
         }},
        {"a captain's sinking", [&] { OnServer().ServerNotifyPvpReward({.Resolved = true, .BattlePoints = 4}); }},
        {"a pearl",
         [&] { OnServer().ServerPearlBalance(*Await(HttpEconomyAuthority::GetServerEconomyAsync(PlayerId("Rauf")))); }},
        {"a boarding",
         [&] {
             auto& pirate = *Scene::Instantiate(NetworkNpcProtocol::Template)->Get<NetworkNpcAvatar>();
             pirate.Configure("3/1", "Korsan", World::NpcArchetype::Pirate, OnServer().Owner().Position());
             pirate.SetEnabled(false);
             Net::Server::Spawn(pirate);
             pirate.ServerTakeDamage(pirate.Synchronised().maximumHealth * 0.85f, &OnServer());
             NetworkPlayerAvatar::Local()->RequestBoarding(pirate);
         }},
        {"a voyage", [&] { helm.SetDestination({130, 0, 174}); }},
    };
    for (const auto& [what, pay] : payments) {
        wallet.RestoreAccountState(0, 0, 0, 1);
        pay();
        RunFor(3);
        EXPECT_EQ(wallet.Gold(), Gold("Rauf")) << what;
        EXPECT_EQ(wallet.Level(), 9) << what;
    }
}

TEST_F(AvatarOwner, OnlyTheFinalBlowCountsASunkShipInTheCareer) {
    const auto& career = ship.Add<UI::PlayerCareerStats>();
    SignIn({.map = "3/1", .x = 150, .z = 174});
    for (const bool finalBlow : {false, true})
        OnServer().ServerGrantNpcReward(100, 10, World::NpcArchetype::Pirate, "3/1", 100, finalBlow, 3,
                                        Guid::NewText());
    RunFor(2);
    EXPECT_EQ(career.NpcsSunk(), 1);
}

}
}
