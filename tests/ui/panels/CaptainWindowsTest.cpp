/*
 * Drives the captain's windows from the navigation bar, the keyboard and the minimap, and checks
 * which of them may hold the screen at a time. Tests sign in or embark, open a window by a press
 * or by calling its component on the ship, and then ask its IsOpen or look for its drawn text.
 * Escape runs through nearly all of it: it closes what is open, and with nothing open it brings up
 * the captain menu, so the order of presses matters.
 */
#include "combat/MarketSystem.h"
#include "engine/net/Manager.h"
#include "online/backend/GameSession.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/QuestManager.h"
#include "social/FleetController.h"
#include "social/GroupController.h"
#include "social/GroupPanelHud.h"
#include "support/CaptainWindowTest.h"
#include "ui/hud/BattleHud.h"
#include "ui/hud/CompactMinimap.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/MarketHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/panels/TopNavigationLayout.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "world/ClickToMoveShip.h"
#include "world/MapWorldBootstrap.h"
#include "world/WorldMapHud.h"

namespace Galeborne::UI {
namespace {

using CaptainWindows = Testing::CaptainWindowTest;

TEST(TopNavigationLayout, TheBarFollowsTheScreen) {
    // The rectangle is x, y, width and height: button 9 ends at 1228 + 41 = 1269, which is 11
    // short of the right edge.
    EXPECT_EQ(TopNavigationLayout::Button(1280, 720, 0), Rect(234, 3, 105, 54));
    EXPECT_EQ(TopNavigationLayout::Button(1280, 720, 9), Rect(1228, 3, 41, 54));
    EXPECT_EQ(TopNavigationLayout::Button(900, 600, 0).x, 126);
    EXPECT_EQ(TopNavigationLayout::ReservedHeight(1024, 600), 50);
    EXPECT_FLOAT_EQ(TopNavigationLayout::ReservedHeight(2560, 1440), 80);
}

TEST_F(CaptainWindows, TheBarKeepsOneWindowOpenAndClosesItOnASecondPress) {
    SignIn("Rauf");
    const std::pair<std::string_view, bool (*)()> windows[] = {{"GÖREVLER", Quests::QuestManager::IsJournalOpen},
                                                               {"SERVETİM", WealthHud::IsOpen},
                                                               {"ETKİNLİKLER", Quests::EventCalendarHud::IsOpen},
                                                               {"MARKET", MarketHud::IsOpen}};
    std::map<std::string_view, Vec2> buttons;
    // The places are noted while no window is open, since a window may repeat a caption and the
    // search could then find the wrong one.
    for (const auto& [caption, isOpen] : windows) buttons[caption] = Locate(caption);
    // The map goes through the captions in byte order, not in the order of the array, so
    // "SERVETİM" is pressed last. That is why one more click on it below is a second press and
    // closes it.
    for (const auto& [pressed, button] : buttons) {
        Click(button);
        for (const auto& [caption, isOpen] : windows) EXPECT_EQ(isOpen(), caption == pressed) << pressed << caption;
    }
    Click(buttons["SERVETİM"]);
    EXPECT_FALSE(WealthHud::IsOpen());

    ship.Get<TopNavigationHud>()->Activate(CaptainNavigation::Settings);
    ship.Get<TopNavigationHud>()->Activate(CaptainNavigation::Market);
    EXPECT_FALSE(MarketHud::IsOpen()) << "the settings page holds the screen";
}

TEST_F(CaptainWindows, AWindowsKeyOpensNothingWhileTheCaptainMenuIsOpen) {
    World::MapWorldBootstrap::Create();
    const auto& fleet = ship.Ensure<Social::FleetController>();
    ship.Ensure<StatisticsHud>();
    SignIn("Rauf");
    const std::pair<Key, std::function<bool()>> windows[] = {
        {GameSettings::Key(GameAction::Fleet), [&] { return fleet.IsPanelOpen(); }},
        {GameSettings::Key(GameAction::Quest), Quests::QuestManager::IsJournalOpen},
        {GameSettings::Key(GameAction::Market), MarketHud::IsOpen},
        {GameSettings::Key(GameAction::WorldMap), World::WorldMapHud::IsOpen},
        {Key::P, StatisticsHud::IsOpen}};
    for (const auto& [key, isOpen] : windows) {
        // Nothing is open at the start of a round, so Escape brings up the captain menu. Each
        // round must therefore end with its window closed, or the next one would start by closing
        // that instead.
        Press(Key::Escape);
        ASSERT_TRUE(Find("KAPTAN MENÜSÜ"));
        Press(key);
        EXPECT_FALSE(isOpen()) << int(key) << ": it would lie under the menu";
        EXPECT_TRUE(Find("KAPTAN MENÜSÜ")) << int(key);
        ship.Get<SettingsHud>()->OpenSettingsPage();
        Press(key);
        EXPECT_FALSE(isOpen()) << int(key) << ": it would lie over the settings page";
        // Leaves the settings page for the open sea and not for the menu, which the assertion
        // confirms before the key is tried once more.
        Press(Key::Escape);
        ASSERT_FALSE(SettingsHud::IsOpen());
        Press(key);
        EXPECT_TRUE(isOpen()) << int(key);
        Press(Key::Escape);
        EXPECT_FALSE(isOpen()) << int(key);
    }
}

TEST_F(CaptainWindows, TheMinimapsButtonsOpenNothingWhileTheCaptainMenuOrTheSafeExitHoldsTheScreen) {
    World::MapWorldBootstrap::Create();
    ship.Ensure<Social::GroupController>();
    SignIn("Rauf");
    auto& settings = *ship.Get<SettingsHud>();
    const std::pair<Vec2, bool (*)()> buttons[] = {{{156, 70}, World::WorldMapHud::IsOpen},
                                                   {{156, 26}, Social::GroupPanelHud::IsOpen}};
    for (const auto& [button, isOpen] : buttons) {
        // The offsets are in HUD units from the minimap's corner; the pointer needs pixels, with
        // the top inset added after scaling.
        const Vec2 at = (CompactMinimap::DesktopFrame().Position() + button) * ResponsiveHud::Scale() +
                        Vec2(0, ResponsiveHud::TopInset());
        Press(Key::Escape);
        ASSERT_TRUE(Find("KAPTAN MENÜSÜ"));
        Click(at);
        EXPECT_FALSE(isOpen()) << button.y << ": it would lie under the menu";
        Press(Key::Escape);

        settings.RequestSafeExit();
        RunFrame();
        Click(at);
        EXPECT_FALSE(isOpen()) << button.y << ": Escape would close it and leave the countdown running";
        // The first Escape cancels the countdown and says so; the second clears the screen, so
        // that the button can be shown to work when nothing holds it.
        Press(Key::Escape);
        EXPECT_TRUE(Find("Çıkış iptal edildi.")) << button.y;
        Press(Key::Escape);

        ASSERT_FALSE(SettingsHud::BlocksPanelSwitch());
        Click(at);
        EXPECT_TRUE(isOpen()) << button.y;
        Press(Key::Escape);
        EXPECT_FALSE(isOpen()) << button.y;
    }
}

TEST_F(CaptainWindows, TheLostConnectionsDialogTakesTheInputOfTheWholeGame) {
    Embark("Rauf");
    RunFor(1);
    // Windows that came up on embarking would hide the name over the ship, which has to be visible
    // before the connection is cut for its absence to mean something.
    ModalPanelCoordinator::CloseOthers(ship);
    RunFor(0.2);
    ASSERT_TRUE(Find("Rauf")) << "the name over the ship";
    // Taken before the dialog appears, so that the click below lands exactly where the button was.
    const Vec2 market = Locate("MARKET");
    Net::Manager::Instance()->StopHost();
    RunFor(0.5);
    ASSERT_TRUE(Find("BAĞLANTI DURUMU"));

    EXPECT_FALSE(Find("Rauf")) << "the HUD over the sea hides, as under any window";
    Click(market);
    Press(Key::B);
    Press(Key::Escape);
    EXPECT_FALSE(MarketHud::IsOpen());
    EXPECT_FALSE(SettingsHud::IsOpen());
}

TEST_F(CaptainWindows, TheExitHintKeepsOffTheMinimapsButtons) {
    SignIn("Rauf");
    const float bar = TopNavigationLayout::Scale(1280, 720);
    // The bar is laid out in its own units, so the screen is divided by the scale going in and the
    // button multiplied by it coming out.
    MoveTo(TopNavigationLayout::Button(1280 / bar, 720 / bar, int(CaptainNavigation::Exit)).Scaled(bar).Center());
    // The pointer has to rest on the button for a while before its hint is drawn.
    RunFor(0.5);
    const DrawnText* hint = Find("GÜVENLİ ÇIKIŞ");
    const std::optional<Rect> minimap = BattleHud::MinimapArea();
    ASSERT_TRUE(hint && minimap);
    EXPECT_FALSE(hint->ink.Overlaps(minimap->Scaled(ResponsiveHud::Scale()).Moved(0, ResponsiveHud::TopInset())));
}

TEST_F(CaptainWindows, EveryTextFitsItsBox) {
    // A seven-digit sum makes for wide numbers, and owning a map fills the page of bonus maps.
    SignIn("Rauf", {{"gold", 1'234'567}, {"green_map", 1}});
    const std::pair<std::function<void()>, std::vector<std::string_view>> windows[] = {
        {MarketHud::OpenMarket,
         {"TERSANE", "GENİŞLETME", "GÜLLELER", "TOPLAR", "SİLAHLAR", "KORSANLAR", "TAYFA", "İHALE"}},
        {[&] { ship.Get<Quests::QuestManager>()->OpenJournal(); }, {"Karakterleri Tanı", "Göreve Dön"}},
        {[&] { ship.Get<WealthHud>()->OpenBonusMaps(); }, {"Bonus Haritalar", "Tümü"}},
        {[&] { ship.Get<Quests::EventCalendarHud>()->Open(); }, {"GÜNLÜK"}},
        {[&] { ship.Get<Quests::DailyLoginRewardsHud>()->Open(false); }, {"7. GÜN"}},
        {[&] { ship.Get<SkillsHud>()->Open(); }, {"GELİŞTİR · 1 HAK"}},
        {[&] { ship.Get<BonusStatusHud>()->Open(); }, {"AÇ"}}};
    for (const auto& [open, pages] : windows) {
        open();
        for (const std::string_view page : pages) {
            Choose(page);
            // Compared with an empty list instead of counted, so that a failure prints the texts
            // that do not fit.
            EXPECT_EQ(OverflowingTexts(), std::vector<std::string>{}) << page;
        }
    }
}

TEST_F(CaptainWindows, ABonusMapNeedsItsLevelAndNoRunOfAnotherColour) {
    SignIn("Rauf", {{"green_map", 1}, {"blue_map", 1}});
    auto& wealth = *ship.Get<WealthHud>();
    Choose("BONUS HARİTALAR");
    EXPECT_TRUE(Find("HARİTAYI KULLAN"));
    EXPECT_FALSE(Find("KIRMIZI HARİTA"));
    Choose("MAVİ HARİTA");
    EXPECT_TRUE(Find("SV.4 GEREKLİ"));

    // A red run under way bars the green map, which was usable a moment ago, while the red one
    // offers to go on.
    wealth.SetBonusState("red", 2, true);
    Choose("YEŞİL HARİTA");
    EXPECT_TRUE(Find("ÖNCE AKTİF HARİTA"));
    EXPECT_TRUE(Find("DEVAM"));

    // With no run active the bar is lifted, and choosing the green map goes through and closes the
    // window.
    wealth.SetBonusState("", 0, false);
    Choose("YEŞİL HARİTA");
    EXPECT_FALSE(WealthHud::IsOpen());
}

TEST_F(CaptainWindows, TheEntryCountdownDoesNotOutliveTheConnection) {
    SignIn("Rauf");
    auto& wealth = *ship.Get<WealthHud>();
    // The captain is signed in but has not embarked, so there is no connection to carry the
    // countdown. It shows at first and is gone after one frame.
    wealth.SetBonusCountdown("green", 5, true, "");
    EXPECT_TRUE(wealth.IsCountdownShown());
    RunFrame();
    EXPECT_FALSE(wealth.IsCountdownShown());
}

TEST_F(CaptainWindows, TheEntryCountdownAloneTellsThatItWasCancelled) {
    Embark("Rauf", {{"green_map", 1}}, 2);
    ASSERT_TRUE(RunUntil(Quests::DailyLoginRewardsHud::IsOpen));
    // The daily rewards open by themselves after embarking and must be out of the way before the
    // map is used.
    Press(Key::Escape);
    RunFor(2);
    auto& wealth = *ship.Get<WealthHud>();
    wealth.UseBonusMap("green");
    ASSERT_TRUE(RunUntil([&] { return wealth.IsCountdownShown(); }));

    // Sailing off during the countdown is what cancels it; 8 units are enough to count as
    // movement.
    ship.Get<World::ClickToMoveShip>()->SetDestination(ship.Position() + Vec3(8, 0, 0));
    constexpr std::string_view Cancelled = "Harita geçişi iptal edildi: gemi hareket etti.";
    ASSERT_TRUE(RunUntil([&] { return Find(Cancelled); }));
    RunFrame();
    // Finding the text would not reveal a second copy, so the copies are counted. The extra frame
    // gives a notice elsewhere the chance to appear.
    EXPECT_EQ(std::ranges::count(GuiSystem::DrawnTexts(), Cancelled, &DrawnText::text), 1);
}

TEST_F(CaptainWindows, ASkillPointIsSpentOnlyOnceConfirmed) {
    SignIn("Rauf");
    auto& skills = *ship.Get<SkillsHud>();
    skills.Open();
    Choose("GELİŞTİR · 1 HAK", 2);
    // Escape takes back the question and leaves the window open with the point unspent, so the
    // same button can be pressed again.
    Press(Key::Escape);
    EXPECT_TRUE(SkillsHud::IsOpen());
    EXPECT_EQ(skills.Level(2), 0);

    Choose("GELİŞTİR · 1 HAK", 2);
    Choose("ONAYLA · 1 HAK");
    EXPECT_EQ(skills.Level(2), 1);
    EXPECT_TRUE(Find("HAK KALMADI"));
    // The window must use up this press; passed on, it would also open the captain menu.
    Press(Key::Escape);
    EXPECT_FALSE(SkillsHud::IsOpen());
    EXPECT_FALSE(SettingsHud::IsOpen()) << "one press does one thing";
}

TEST_F(CaptainWindows, TheEffectsWindowListsTheNewCaptainsProtectionAndSwitchesPowder) {
    SignIn("Rauf");
    ship.Get<BonusStatusHud>()->Open();
    RunFrame();
    EXPECT_TRUE(Find("ACEMİ KORUMASI"));
    Choose("AÇ");
    EXPECT_TRUE(ship.Get<Combat::MarketSystem>()->GunpowderActive());

    // A started second counts as a whole one, so an effect still running does not read zero.
    EXPECT_EQ(BonusStatusHud::FormatRemaining(0.2), "00:00:01");
    // 183840 seconds are 2 days (172800) and 11040 more, which make 3 hours and 4 minutes.
    EXPECT_EQ(BonusStatusHud::FormatRemaining(183'840), "2g 03:04:00");
}

}
}
