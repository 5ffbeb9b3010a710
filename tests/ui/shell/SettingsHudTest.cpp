/*
 * Drives the captain's menu and the panels around it by clicks, keys and simulated time, with a
 * signed-in player and a ship that carries the components. The tests cover which window Escape
 * closes, how a key is rebound, what cancels the countdown before leaving, and how career counters
 * follow the session. GameSession, Preferences, GameSettings and the panels' open flags are
 * reached through static calls, so the order of signing in, running frames and signing out is part
 * of what is tested.
 */
#include "ui/shell/SettingsHud.h"

#include "combat/Damageable.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "support/GuiTest.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/PlayerCareerStats.h"

namespace Galeborne::UI {
namespace {

using Combat::Damageable;
using Online::GameSession;

// The player id is what tells captains apart, and it is also part of the keys under which their
// career is stored.
void SignIn(std::string playerId) {
    GameSession::Begin({.Success = true, .PlayerId = std::move(playerId), .Nickname = "Rauf", .AccessToken = "token"});
}

class CaptainMenu : public Testing::GuiTest {
protected:
    explicit CaptainMenu(EngineOptions options = {}) : GuiTest(std::move(options)) {
        // The members below are built before this body runs, so the components already stand on
        // the ship when the session begins.
        SignIn("one");
        health.Configure(1000, Combat::CombatFaction::Player);
        RunFrame();
    }

    // Goes through the page's own buttons and returns with the countdown of 10 seconds running.
    void LeaveForLogin() {
        menu.OpenSettingsPage();
        Click("HESAP AYARLARI");
        Click("GİRİŞ EKRANINA DÖN  •  10 SN");
    }

    // Declaration order matters, as each component is added to the ship made here.
    Entity& ship = Scene::Create("PlayerShip");
    Damageable& health = ship.Add<Damageable>();
    SettingsHud& menu = ship.Add<SettingsHud>();
    StatisticsHud& rankings = ship.Add<StatisticsHud>();
    SpyHud& spy = ship.Add<SpyHud>();
};

class TouchCaptainMenu : public CaptainMenu {
protected:
    TouchCaptainMenu() : CaptainMenu({.mobile = true}) {}
};

TEST_F(TouchCaptainMenu, NoTextOfTheSettingsPageIsTooSmallForAPhone) {
    menu.OpenSettingsPage();
    // Each tab is clicked before its texts are read, since only what was drawn is listed.
    for (const char* tab : {"KONTROLLER", "DİĞER AYARLAR", "HESAP AYARLARI"}) {
        Click(tab);
        for (const DrawnText& text : GuiSystem::DrawnTexts()) EXPECT_GE(text.size, 16) << tab << ": " << text.text;
    }
}

TEST_F(CaptainMenu, OneEscapeClosesOneThingFromTheFrontBackward) {
    // Two layers are open, the list in front of its panel. Two Escapes take them away one by one,
    // the third finds nothing open and brings up the menu, and the fourth closes it.
    rankings.Open();
    Click("Oyuncu sıralaması   ▼");
    Press(Key::Escape);
    EXPECT_TRUE(StatisticsHud::IsOpen()) << "only its list closes";
    Press(Key::Escape);
    EXPECT_FALSE(SettingsHud::BlocksGameplay());
    Press(Key::Escape);
    EXPECT_TRUE(SettingsHud::IsOpen());
    Press(Key::Escape);
    EXPECT_FALSE(SettingsHud::IsOpen());
}

TEST_F(CaptainMenu, OneWindowIsOpenAtATime) {
    rankings.Open();
    // The panel passed in is left out of the question, so the open rankings block the spy panel
    // but not themselves.
    EXPECT_FALSE(ModalPanelCoordinator::HasOtherOpen(ship, &rankings));
    EXPECT_TRUE(ModalPanelCoordinator::HasOtherOpen(ship, &spy));
    menu.OpenCaptainMenu();
    Click("CASUS");
    EXPECT_TRUE(SpyHud::IsOpen());
    EXPECT_FALSE(StatisticsHud::IsOpen() || SettingsHud::IsOpen());
}

TEST_F(CaptainMenu, ACapturedKeyIsBoundAndDoesNothingElse) {
    menu.OpenSettingsPage();
    // The button carries the name of the bound key, so it is found as R now and as P after the
    // capture. The new key counts at once, even before it is applied.
    Click("R");
    Press(Key::P);
    EXPECT_EQ(GameSettings::Key(GameAction::Stop), Key::P);
    EXPECT_FALSE(StatisticsHud::IsOpen());
    Click("UYGULA");

    // F5 is captured but never applied, and the click on F5 starts another capture. Escape must
    // then be taken by that capture first and not be bound as a key.
    Click("P");
    Press(Key::F5);
    Click("F5");
    Press(Key::Escape);
    EXPECT_TRUE(Find("F5")) << "the first Escape ends only the capture";
    Press(Key::Escape);
    EXPECT_EQ(GameSettings::Key(GameAction::Stop), Key::P) << "the second discards what was not applied";
}

TEST_F(CaptainMenu, TheSafeExitIsCancelledWithItsReason) {
    // The cases run on one ship and leave their marks: after the second the hull stays at 0.9,
    // which is what makes the full health further down a repair.
    const std::pair<std::function<void()>, std::string_view> cases[] = {
        {[&] { ship.SetPosition({0.16f, 0, 0}); }, "Hareket edildiği için çıkış iptal edildi."},
        {[&] { health.SynchronizeHealth(1000, 0.9f); }, "Hasar aldığın için çıkış iptal edildi."},
        {[&] { Press(Key::Escape); }, "Çıkış iptal edildi."},
        {[&] { Click("İPTAL  [ESC]"); }, "Çıkış iptal edildi."},
    };
    for (const auto& [disturb, reason] : cases) {
        LeaveForLogin();
        EXPECT_TRUE(Find("10 SANİYE"));
        disturb();
        // Eleven seconds outlast the countdown, so a cancelled one that still ran in secret would
        // have left the page by now.
        RunFor(11);
        EXPECT_TRUE(menu.IsSettingsPageOpen() && Find(reason)) << reason;
    }

    LeaveForLogin();
    health.SynchronizeHealth(1000, 1);
    RunFor(10);
    EXPECT_FALSE(GameSession::IsAuthenticated() || SettingsHud::BlocksPanelSwitch()) << "a repair cancels nothing";
}

TEST_F(CaptainMenu, ACountdownDoesNotOutliveItsSessionAndASunkShipNeedsNone) {
    // This countdown ends in quitting the game, where the one of LeaveForLogin ends the session.
    menu.RequestSafeExit();
    GameSession::End("lost");
    RunFor(11);
    SignIn("two");
    RunFor(1);
    EXPECT_FALSE(Engine::IsQuitting() || SettingsHud::BlocksPanelSwitch());
    // With no health left the request quits at once, without a frame being run in between.
    health.SynchronizeHealth(1000, 0);
    menu.RequestSafeExit();
    EXPECT_TRUE(Engine::IsQuitting());
}

TEST_F(CaptainMenu, CareerCountersStayWithTheirCaptain) {
    auto& career = ship.Add<PlayerCareerStats>();
    auto& pirate = Scene::Create("Pirate").Add<Damageable>();
    // The hull holds 100, so after the first hit 30 are left and the blow of 120 counts as 30.
    // With the 12.5 below that makes the 42.5 expected at the end.
    pirate.TakeDamage(70, nullptr);
    pirate.TakeDamage(120, &health);
    career.CountDamage(12.5);
    GameSession::End();
    SignIn("two");
    EXPECT_EQ(career.NpcsSunk(), 0);
    // After half a minute of play even a captain without any damage is stored, here as 0. The next
    // test leaves without that time and finds no entry.
    RunFor(31);
    GameSession::End();
    SignIn("one");
    EXPECT_EQ(career.TotalDamage(), 42.5);
    EXPECT_EQ(career.NpcsSunk(), 1);
    EXPECT_EQ(Preferences::GetString("Galeborne.Career.two.Damage"), "0");
}

TEST_F(CaptainMenu, ACaptainWhoCountedNothingIsNotWrittenWhenLeft) {
    auto& career = ship.Add<PlayerCareerStats>();
    GameSession::End();
    SignIn("two");
    EXPECT_FALSE(Preferences::Has("Galeborne.Career.one.Damage"));
    // The moment between two sessions must not leave an entry under the name local either.
    EXPECT_FALSE(Preferences::Has("Galeborne.Career.local.Damage"));
    career.CountDamage(5);
    GameSession::End();
    EXPECT_EQ(Preferences::GetString("Galeborne.Career.two.Damage"), "5");
}

}
}
