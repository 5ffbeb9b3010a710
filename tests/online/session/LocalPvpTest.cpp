/*
 * Plays captain against captain without a server, on one ship that carries health, wallet, ranking
 * and respawn. Tests call these parts directly and then let engine time pass, since seasons,
 * respawn, protection and reloading depend on it. The parts share the ship, which is how an award
 * to the ranking reaches the wallet as gold and pearls. The last test leaves the ship aside and
 * checks accounts kept on the device.
 */
#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "online/backend/GameSession.h"
#include "online/session/DevelopmentAuthenticationService.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "online/session/PlayerRespawnController.h"
#include "online/session/PvPRankingSystem.h"
#include "online/session/RemotePlayerProxy.h"
#include "online/session/rules/RegistrationRules.h"
#include "support/EngineTest.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Online {
namespace {

class LocalPvp : public Testing::EngineTest {
protected:
    LocalPvp() { health.Configure(1000, Combat::CombatFaction::Player); }

    // The ship has to stay the first member: members are initialised in this order, and the others
    // are added to it.
    Entity& ship = Scene::Create("PlayerShip");
    Combat::Damageable& health = ship.Add<Combat::Damageable>();
    Combat::PlayerProgression& wallet = ship.Add<Combat::PlayerProgression>();
    PvPRankingSystem& ranking = ship.Add<PvPRankingSystem>();
    PlayerRespawnController& respawn = ship.Add<PlayerRespawnController>();
};

TEST_F(LocalPvp, OnlyALocalAwardPaysTheRanksItPasses) {
    const int pearls = wallet.Pearls();
    // Sixty points already pass the rank threshold at 50, yet totals handed down by the authority
    // pay no gold.
    ranking.ApplyAuthoritativeAward(60, 60, PvPRankingSystem::CurrentSeasonId(), 60);
    EXPECT_EQ(wallet.Gold(), 0);

    // This award does pay: going from 60 to 460 points brings the reward of each rank passed on
    // the way, 700 gold and 5 pearls together.
    ranking.ApplyServerAward(400);
    EXPECT_EQ(ranking.RankTitle(), "Topçu");
    EXPECT_EQ(wallet.Gold(), 700);
    EXPECT_EQ(wallet.Pearls(), pearls + 5);
}

TEST_F(LocalPvp, SeasonPointsEndWithTheirMonth) {
    // Season points restored under another month than the current one are dropped at once.
    ranking.RestoreAccountState(500, 70, "2001-01");
    EXPECT_EQ(ranking.SeasonPoints(), 0);

    ranking.RestoreAccountState(500, 70, PvPRankingSystem::CurrentSeasonId());
    RunFrame();
    EXPECT_EQ(ranking.SeasonPoints(), 70);
    // No month has more than 31 days, so 32 days cross into a new one whatever today's date is.
    // Only the season points go.
    RunFrame(32 * 86400.0);
    EXPECT_EQ(ranking.SeasonPoints(), 0);
    EXPECT_EQ(ranking.PermanentPoints(), 500);
}

TEST_F(LocalPvp, ASunkShipReturnsElsewhereUnderProtection) {
    health.TakeDamage(1000, nullptr);
    RunFor(4);
    // Four seconds after sinking it is too early, and the request does not end the wait.
    respawn.Respawn();
    EXPECT_TRUE(respawn.IsWaiting());

    // This makes 30.2 seconds in all. The ship is back by then without another call to Respawn,
    // with 200 of its 1000 health.
    RunFor(26.2);
    ASSERT_FALSE(respawn.IsWaiting());
    EXPECT_GE(glm::length(ship.Position()), 25);
    EXPECT_FLOAT_EQ(health.NormalizedHealth(), 0.2f);
    EXPECT_TRUE(health.IsInvulnerable());

    // The two protections end separately. Invulnerability runs out with time, while the one for
    // battle points holds until the repair, here from 200 to 500 health, lifts it.
    RunFor(15);
    EXPECT_FALSE(health.IsInvulnerable());
    EXPECT_TRUE(respawn.HasBattlePointProtection());
    health.RestoreHealth(300);
    EXPECT_FALSE(respawn.HasBattlePointProtection());
}

TEST_F(LocalPvp, TheSparringPartnerPaysLessForEveryRepeatedSinking) {
    GameSession::Begin({.Success = true, .PlayerId = "me", .Nickname = "Rauf"});
    auto& maps = Scene::Create("MapWorldSystem").Add<World::MapWorldManager>();
    auto& controller = ship.Add<MultiplayerSnapshotController>();
    wallet.RestoreAccountState(0, 0, 0, 3);
    // Puts the ship on top of the partner so that distance cannot refuse the shot, then gives the
    // controller 0.3 seconds to run. The partner is looked up on each call, so no pointer is kept
    // across a sinking.
    const auto attack = [&](float damage) {
        const auto* bot = Scene::First<RemotePlayerProxy>();
        ship.SetPosition(bot->Owner().Position());
        RunFor(0.3);
        return controller.RequestAttack(bot, damage, 30, 0.2f, 0, 6);
    };
    RunFor(0.3);
    EXPECT_EQ(attack(1).Message, "Güvenli bölgede PvP kapalıdır.");

    maps.RestoreAccountMap(3, 1);
    RunFor(0.3);
    EXPECT_TRUE(attack(1).Accepted);
    // Only 0.3 seconds have passed since the accepted shot, too few for the guns to reload.
    EXPECT_EQ(attack(1).Message, "Toplar henüz dolmadı.");
    // Waiting 21 seconds gives the guns time to reload and the partner time to be back. The second
    // sinking pays half of 10 and the third nothing, 15 points in all.
    for (const int points : {10, 5, 0}) {
        RunFor(21);
        EXPECT_EQ(attack(25000).BattlePointsAwarded, points);
    }
    EXPECT_EQ(ranking.PermanentPoints(), 15);
    EXPECT_EQ(wallet.Gold(), 150);
    EXPECT_TRUE(controller.IsInPvpCombat());
    EXPECT_TRUE(health.IsDamaged());
}

TEST_F(LocalPvp, WhileTheNetworkSteersTheShipTheSparringPartnerIsPutAwayAndTakesNoBroadside) {
    GameSession::Begin({.Success = true, .PlayerId = "me", .Nickname = "Rauf"});
    Scene::Create("MapWorldSystem").Add<World::MapWorldManager>().RestoreAccountMap(3, 1);
    auto& controller = ship.Add<MultiplayerSnapshotController>();
    RunFor(0.3);
    // The handle keeps hold of the partner after Scene::First stops finding it.
    const Handle<RemotePlayerProxy> bot = Scene::First<RemotePlayerProxy>();
    ASSERT_TRUE(bot);

    controller.SetEnabled(false);
    EXPECT_EQ(Scene::First<RemotePlayerProxy>(), nullptr);
    // The partner is put away but not destroyed, so its position can still be read. Standing on it
    // rules out distance as the reason for the refusal.
    ship.SetPosition(bot->Owner().Position());
    EXPECT_EQ(controller.RequestAttack(bot.Get(), 1, 30, 1, 0, 6).Message, "Ağ servisi hazır değil.");
    EXPECT_FALSE(controller.IsInPvpCombat());

    controller.SetEnabled(true);
    RunFor(0.3);
    // The same partner returns, not a new one.
    EXPECT_EQ(Scene::First<RemotePlayerProxy>(), bot.Get());
    EXPECT_TRUE(controller.RequestAttack(bot.Get(), 1, 30, 1, 0, 6).Accepted);
}

TEST_F(LocalPvp, DeviceAccountsOutlastTheirServiceAndHaveNoDemoByDefault) {
    DevelopmentAuthenticationService first;
    const AuthResult registered = Await(first.RegisterAsync(" Rauf ", "rauf@example.com", "fair-winds"));
    ASSERT_TRUE(registered.Success);
    // Without a password given to the constructor there is no demo account, not even for an empty
    // password.
    EXPECT_FALSE(Await(first.LoginAsync("demo", "")).Success);

    // The second service shares no object with the first, so it can know the account only from
    // storage. Names and addresses are compared without regard to case.
    DevelopmentAuthenticationService second("show-me");
    EXPECT_EQ(Await(second.LoginAsync("RAUF", "fair-winds")).PlayerId, registered.PlayerId);
    EXPECT_FALSE(Await(second.LoginAsync("Rauf", "foul-winds")).Success);
    EXPECT_EQ(Await(second.RegisterAsync("Piri", "RAUF@example.com", "fair-winds")).Message,
              RegistrationRules::EmailTaken);
    EXPECT_EQ(Await(second.LoginAsync("demo", "show-me")).Nickname, "Kaptan Demo");
}

}
}
