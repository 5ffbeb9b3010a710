/*
 * Plays the new captain's tutorial from the welcome to the first quest with real clicks and keys,
 * and checks where its guide is drawn. The fixture hosts a game, moves from step to step and reads
 * back the texts and pictures of the last frame. Tests of behaviour follow the step number; tests
 * of layout open a window on several screens and require the guide to stand clear of it or to
 * wait. The mobile fixture repeats part of this with the touch layout.
 */
#include "quests/NewCaptainTutorial.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/desktop/FileDecoder.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/io/Preferences.h"
#include "engine/net/Manager.h"
#include "online/backend/GameSession.h"
#include "online/session/NetworkNpcAvatar.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/QuestManager.h"
#include "social/FleetController.h"
#include "social/GroupController.h"
#include "social/GroupPanelHud.h"
#include "support/CaptainWindowTest.h"
#include "support/TinyFilm.h"
#include "ui/hud/BattleHud.h"
#include "ui/hud/MobileHudLayout.h"
#include "ui/panels/MarketLayout.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "world/ClickToMoveShip.h"
#include "world/MapWorldManager.h"

namespace Galeborne::Quests {
namespace {

using Online::GameSession;
using World::MapWorldManager;
using enum NewCaptainTutorial::Step;

class NewCaptainTutorialTest : public Testing::CaptainWindowTest {
protected:
    explicit NewCaptainTutorialTest(EngineOptions options = {}) : CaptainWindowTest(std::move(options)) {
        // Advance takes seconds, so the clock is moved by its distance from a fixed day. Whether
        // an account counts as new depends on its age, which the veteran's case below relies on.
        Clock::Advance(DateTime::FromCivil(2026, 10, 7).SecondsSince(Clock::UtcNow()));
    }

    // Returns once the welcome button is on screen. A failed ASSERT leaves only this helper and
    // not the test that called it.
    void Host() {
        Embark("Rauf");
        ASSERT_TRUE(RunUntil([] { return Find("DEVAM ET"); }));
    }

    // Waits for exactly this step, so a tutorial that has already gone past it makes the wait run
    // out.
    bool Reaches(int step) {
        return RunUntil([&] { return tutorial.CurrentStep() == step; });
    }

    // Sails along x at the present z. Arrival counts from 2 units away, and the extra seconds let
    // the ship come to rest, because moving would cancel a crossing.
    void SailTo(float x) {
        ship.Get<World::ClickToMoveShip>()->SetDestination({x, 0, ship.Position().z});
        ASSERT_TRUE(RunUntil([&] { return std::abs(ship.Position().x - x) < 2; }));
        RunFor(2);
    }

    // Goes forward only; a step already reached or passed leaves the tutorial as it is. The
    // welcome has a button of its own, and the later steps share one for skipping.
    void SkipTo(int step) {
        while (tutorial.CurrentStep() < step) Choose(tutorial.CurrentStep() == Welcome ? "DEVAM ET" : "BU ADIMI GEÇ");
    }

    // Null until the pirate has appeared, which lets RunUntil take this function as its condition.
    static Online::NetworkNpcAvatar* TrainingPirate() {
        for (auto* npc : Scene::All<Online::NetworkNpcAvatar>())
            if (MapWorldManager::IsTutorialMapId(npc->MapId())) return npc;
        return nullptr;
    }

    /// What the last frame drew of the guide, which alone stands at its depth.
    static std::vector<DrawnText> GuideTexts() {
        std::vector<DrawnText> guide;
        std::ranges::copy_if(GuiSystem::DrawnTexts(), std::back_inserter(guide), [](const DrawnText& drawn) {
            return drawn.depth == UI::ModalPanelCoordinator::ModalDepth - 1;
        });
        return guide;
    }

    struct Display {
        int width, height;
        float hudScale;
        /// The window leaves the guide room beside it.
        bool room;
    };

    /// On each screen the guide stands beside the window that `window` finds, in pixels, or else waits; and it comes
    /// back at its own place once `close` has closed the window.
    void ExpectBesideOrWaiting(std::span<const Display> screens, const std::function<std::optional<Rect>()>& window,
                               const std::function<void()>& close) {
        for (const Display& screen : screens) {
            Screen::SetSize(screen.width, screen.height);
            UI::GameSettings::Edit().hudScale = screen.hudScale;
            // As a captain who first opens it on this screen finds it: a window that can be moved starts in the middle.
            UI::HudLayoutPreferences::ResetAll();
            // The guide is judged by the second frame, when both it and the window have been drawn
            // once at the new size.
            RunFrame();
            RunFrame();
            const std::optional<Rect> area = window();
            // Without the window's place the comparison below would mean nothing.
            ASSERT_TRUE(area) << screen.width << "x" << screen.height;
            const std::vector<DrawnText> guide = GuideTexts();
            EXPECT_EQ(!guide.empty(), screen.room) << screen.width << "x" << screen.height << " at " << screen.hudScale;
            for (const DrawnText& drawn : guide) EXPECT_FALSE(drawn.ink.Overlaps(*area)) << screen.width << drawn.text;
        }
        close();
        RunFrame();
        RunFrame();
        EXPECT_TRUE(Shows("KAPTAN EĞİTİMİ")) << "it comes back once the window is closed";
    }

    /// The fleet window at steps where neither the journal nor the market is spoken of, on screens with and without
    /// room beside it.
    void OpenTheFleetWindowBesideTheGuide(std::span<const Display> screens) {
        // A texture of the test's own marks the window's frame, so the window can be found among
        // the pictures drawn.
        const TexturePtr frame = Texture::Create(8, 8);
        Assets::Provide("UI/FleetV2/fleet_frame_v3", frame);
        ship.Ensure<Social::FleetController>();
        Host();
        for (const int at : {Zoom, MapTransitionStep}) {
            SkipTo(at);
            Press(Key::L);
            const auto window = [&]() -> std::optional<Rect> {
                const std::vector<Rect> drawn = DrawnPictures(frame);
                // No frame means that the window is closed, and several would leave its place in
                // doubt; both end the check.
                return drawn.size() == 1 ? std::optional(drawn.front()) : std::nullopt;
            };
            ExpectBesideOrWaiting(screens, window, [&] { Press(Key::L); });
            // Brings back the usual size before the next step is skipped to, since the last screen
            // of the list is still set.
            Screen::SetSize(1280, 720);
        }
    }

    /// In every language, the guide's heading lies on the wood of its header, above the brass line along the wood's
    /// foot, and the rest of the guide below the wood.
    void ExpectHeadingsOnTheirWood() {
        // The count reads the same in each language and so finds the heading without its
        // translation. Steps start at 0, so the welcome is 1/11.
        const std::string count = fmt::format("{}/{}", tutorial.CurrentStep() + 1, int(StepCount));
        for (const std::string_view language : UI::GameLocalization::Codes) {
            UI::GameLocalization::Select(language);
            RunFrame();
            const std::vector<DrawnText> guide = GuideTexts();
            const auto heading = std::ranges::find_if(
                guide, [&](const DrawnText& drawn) { return drawn.text.find(count) != std::string::npos; });
            ASSERT_NE(heading, guide.end()) << language << " " << count;
            const std::vector<Rect> planks = DrawnPictures(wood);
            // Other windows may draw the same wood, the market for one, so the plank is chosen by
            // the heading that starts on it.
            const auto header = std::ranges::find_if(
                planks, [&](const Rect& plank) { return plank.Contains(heading->rect.Position()); });
            ASSERT_NE(header, planks.end()) << heading->text;
            // One pixel is kept free for the brass line.
            EXPECT_LE(heading->ink.Bottom(), header->Bottom() - 1) << heading->text;
            for (auto below = guide.begin(); below != guide.end(); ++below)
                if (below != heading) EXPECT_GE(below->ink.y, header->Bottom()) << heading->text << ": " << below->text;
        }
        // The buttons are found by their Turkish labels, so the language has to be back before the
        // next step is skipped to.
        UI::GameLocalization::Select("tr");
        RunFrame();
    }

    /// Every step, and the last one again beside the market.
    void TourTheHeadings() {
        // Provided before hosting, so the guide's first drawing already uses this texture.
        Assets::Provide("UI/Theme/plank", wood);
        Host();
        for (int next = Welcome; next <= OpenMarket; ++next) {
            SkipTo(next);
            ExpectHeadingsOnTheirWood();
        }
        // Opening the market completes its step, which brings up the last heading while the market
        // is on screen.
        Press(Key::B);
        ASSERT_TRUE(Reaches(MapTransitionStep));
        ExpectHeadingsOnTheirWood();
    }

    NewCaptainTutorial& tutorial = *ship.Get<NewCaptainTutorial>();
    /// The wood of every header, which the tests' process would otherwise not load.
    const TexturePtr wood = Texture::Create(8, 8);
};

TEST_F(NewCaptainTutorialTest, OnlyANewCaptainWhoHasNotFinishedIsLedThroughIt) {
    struct Case {
        std::string name;
        std::optional<int> stored;
        std::vector<std::string> command;
        bool led;
    };
    // A stored step of 4 is unfinished, and the captain starts again at the welcome rather than at
    // step 4. A stored 15 is finished. A raised level or a quest in progress also shows that the
    // captain is not new.
    const Case cases[] = {{"Yeni", {}, {}, true},
                          {"Yarim", 4, {}, true},
                          {"Bitmis", 15, {}, false},
                          {"Usta", {}, {"set-level", "Usta", "2"}, false},
                          {"Gorevli", {}, {"set-quest", "Gorevli", "1"}, false}};
    for (const Case& c : cases) {
        const auto account = backend.Register(c.name);
        // The key ends in the player's id, so progress stored for one account does not touch the
        // others.
        if (c.stored) Preferences::SetInt("Galeborne.Tutorial.v2." + account.PlayerId, *c.stored);
        if (!c.command.empty()) backend.Operate(c.command);
        GameSession::Begin(account);
        RunFor(2);
        EXPECT_EQ(tutorial.CurrentStep(), c.led ? Welcome : StepCount) << c.name;
        EXPECT_EQ(tutorial.HasCompletedForCurrentAccount(), !c.led) << c.name;
        // Ends the session and lets a frame pass, so the next account starts without the state of
        // this one.
        GameSession::End();
        RunFrame();
    }

    auto veteran = backend.Register("Eski");
    // This account was made a little more than a day before the fixture's clock, and that alone
    // makes it too old for the tutorial.
    veteran.AccountCreatedAtUtc = "2026-10-05T23:59:59Z";
    GameSession::Begin(veteran);
    RunFor(2);
    EXPECT_TRUE(tutorial.HasCompletedForCurrentAccount());
}

TEST_F(NewCaptainTutorialTest, EveryStepIsDoneWithTheControlsItNamesAndLeadsToTheFirstQuest) {
    Host();
    Choose("DEVAM ET");
    ASSERT_EQ(tutorial.CurrentStep(), Sail) << "one click is one step, and does not steer";
    Click(Vec2(720, 300));
    ASSERT_TRUE(Reaches(Zoom));
    Wheel({720, 300}, -2);
    ASSERT_TRUE(Reaches(SelectTarget));

    // A slow reader still finds the pirate close by.
    RunFor(30);
    ASSERT_TRUE(TrainingPirate());
    const Vec3 pirate = Camera::Main()->ProjectToScreen(TrainingPirate()->Owner().Position());
    // The projection counts y from the bottom and clicks count it from the top: on a screen 720
    // high, 500 becomes 220.
    Click(Vec2(pirate.x, float(Screen::Height()) - pirate.y));
    ASSERT_TRUE(Reaches(Fire));
    Press(Key::Space);
    ASSERT_TRUE(Reaches(CeaseFire));
    RunFor(2);
    Press(Key::R);
    ASSERT_TRUE(Reaches(SinkPirate));
    Press(Key::Space);
    ASSERT_TRUE(Reaches(Repair));
    RunFor(6);
    Press(Key::T);
    ASSERT_TRUE(Reaches(OpenJournal));
    Press(Key::J);
    ASSERT_TRUE(Reaches(OpenMarket));
    Press(Key::B);
    ASSERT_TRUE(Reaches(MapTransitionStep));
    // Closes the market again; the step was done as soon as it opened.
    Press(Key::B);

    // Too far from the border, so the key does nothing and the guide still points east.
    Press(Key::F);
    EXPECT_TRUE(Find("SAĞA İLERLE   →"));
    // Arrival counts 2 units early, so the ship has gone at least 29 when the key is pressed
    // again.
    SailTo(ship.Position().x + 31);
    Press(Key::F);
    ASSERT_TRUE(RunUntil(DailyLoginRewardsHud::IsOpen));
    EXPECT_TRUE(tutorial.HasCompletedForCurrentAccount());
    EXPECT_FALSE(MapWorldManager::Instance()->IsTutorialMap());

    Press(Key::Escape);
    Press(Key::J);
    auto& quests = *ship.Get<QuestManager>();
    const auto accept = quests.AcceptQuest();
    // The second call is made while the first is unanswered. Both must finish, and the count below
    // shows that only one request was sent.
    Await(quests.AcceptQuest());
    Await(accept);
    EXPECT_EQ(quests.State(), QuestState::Active);
    EXPECT_EQ(http->Count("/accept"), 1);
}

TEST_F(NewCaptainTutorialTest, TheLastBorderCanBeReachedFromTheEasternEdgeAndMovingCancelsTheCrossing) {
    Host();
    SkipTo(OpenMarket);
    // The last step now begins far to the east, where another 30 units are not to be had; 9 more,
    // up to 174, must be enough.
    SailTo(165);
    SkipTo(MapTransitionStep);
    SailTo(174);
    Press(Key::F);
    EXPECT_TRUE(Shows("BÖLGE DEĞİŞİYOR"));
    // Sailing off while the crossing counts down calls it off. The wait that follows is there to
    // show that it does not finish late.
    SailTo(171);
    RunFor(3);
    EXPECT_TRUE(tutorial.IsActive());

    // At rest again, the same key completes the crossing.
    Press(Key::F);
    EXPECT_TRUE(Reaches(StepCount));
}

TEST_F(NewCaptainTutorialTest, OverTheMarketTheGuideStandsBesideItOrWaitsWhileItHasNoRoom) {
    Host();
    SkipTo(OpenMarket);
    Press(Key::B);
    ASSERT_TRUE(Reaches(MapTransitionStep));
    // Wide screens leave room beside the market, while those of 4:3 and 5:4 do not. The first row
    // keeps the scale that is already set.
    const struct {
        int width, height;
        float hudScale;
        bool room;
    } screens[] = {{1280, 720, UI::GameSettings::HudScale(), true},
                   {1920, 1080, 1.1f, true},
                   {3840, 2160, 1.1f, true},
                   {1024, 768, 1.1f, false},
                   {1280, 1024, 1.1f, false}};
    for (const auto& screen : screens) {
        Screen::SetSize(screen.width, screen.height);
        UI::GameSettings::Edit().hudScale = screen.hudScale;
        RunFrame();
        RunFrame();
        // The layout is in HUD units and the drawn texts are in pixels, so the rectangle is scaled
        // and then moved down by the inset.
        const Rect market = UI::MarketLayout::Fit(UI::ResponsiveHud::Width(), UI::ResponsiveHud::Height())
                                .Scaled(UI::ResponsiveHud::Scale())
                                .Moved(0, UI::ResponsiveHud::TopInset());
        const std::vector<DrawnText> guide = GuideTexts();
        EXPECT_EQ(!guide.empty(), screen.room) << screen.width << "x" << screen.height;
        for (const DrawnText& drawn : guide) EXPECT_FALSE(drawn.ink.Overlaps(market)) << screen.width << drawn.text;
        EXPECT_TRUE(OverflowingTexts().empty()) << screen.width;
    }
    Press(Key::B);
    EXPECT_TRUE(Shows("SAĞA İLERLE   →")) << "it comes back once the window is closed";
}

TEST_F(NewCaptainTutorialTest,
       OverTheJournalOrTheMarketOnlyAtTheStepsThatSpeakOfThemAndNeverOverAWindowThatHoldsTheGame) {
    ship.Ensure<Social::GroupController>();
    ship.Ensure<Social::GroupPanelHud>();
    Host();
    SkipTo(Zoom);
    const struct {
        std::string_view name;
        std::function<void()> toggle;
    } windows[] = {{"journal", [&] { Press(Key::J); }},
                   {"market", [&] { Press(Key::B); }},
                   {"party", Social::GroupPanelHud::Toggle}};
    // Each window is opened and closed in the same way, and the guide must vanish and come back
    // with it.
    for (const auto& window : windows) {
        window.toggle();
        RunFor(0.5);
        EXPECT_TRUE(GuideTexts().empty()) << window.name;
        window.toggle();
        RunFor(0.5);
        EXPECT_FALSE(GuideTexts().empty()) << window.name << " closed";
    }
    // Opening the journal or the market too early must not count for their later steps.
    ASSERT_EQ(tutorial.CurrentStep(), Zoom);

    SkipTo(OpenJournal);
    Press(Key::J);
    // The journal is still open here, but the guide now speaks of the market and so must not lie
    // over the journal.
    ASSERT_TRUE(Reaches(OpenMarket));
    RunFor(0.5);
    EXPECT_TRUE(GuideTexts().empty()) << "the journal's step is done";
}

TEST_F(NewCaptainTutorialTest, BesideTheFleetWindowTheGuideStandsAsideOrWaitsWhileItHasNoRoom) {
    // Room depends on scale and shape, not on width alone: 1920x1080 has it at 0.85 but not at
    // 1.1, while the narrower 1280x1024 has it at 1.1.
    const Display screens[] = {{1280, 720, 0.85f, true},
                               {1920, 1080, 0.85f, true},
                               {1920, 1080, 1.1f, false},
                               {2560, 1440, 1.1f, false},
                               {1280, 1024, 1.1f, true}};
    OpenTheFleetWindowBesideTheGuide(screens);
}

TEST_F(NewCaptainTutorialTest, BesideAnyWindowThatSaysWhereItLiesTheGuideStandsAsideOrWaits) {
    // Hosting comes first, so the widths and heights read below belong to the running game's HUD.
    Host();
    // In HUD units, as a window that draws its own frame would tell it; the drawing outlives the test's body.
    const auto window = std::make_shared<std::optional<Rect>>();
    Draw([window] {
        if (!*window) return;
        UI::ResponsiveHud::Apply();
        Gui::SetDepth(UI::ModalPanelCoordinator::ModalDepth);
        Gui::Fill(**window, Colors::Black);
        // Tells the notice layer which area is taken; this is how the guide learns of a window
        // that it does not know.
        UI::NoticeLayer::Cover(**window);
    });
    const float width = UI::ResponsiveHud::Width();
    const float height = UI::ResponsiveHud::Height();
    // A corner, a column of full height in the middle and the upper half each leave some side
    // free. The whole screen does not, so the guide waits.
    const struct {
        Rect area;
        bool room;
    } windows[] = {{{0, height - 200, 300, 200}, true},
                   {{(width - 600) / 2, 0, 600, height}, true},
                   {{0, 0, width, height / 2}, true},
                   {{0, 0, width, height}, false}};
    for (const auto& row : windows) {
        *window = row.area;
        const Display screen{1280, 720, UI::GameSettings::HudScale(), row.room};
        const auto pixels = [&] {
            return std::optional(row.area.Scaled(UI::ResponsiveHud::Scale()).Moved(0, UI::ResponsiveHud::TopInset()));
        };
        // Emptying the optional closes the window, because the drawing above returns early without
        // an area.
        ExpectBesideOrWaiting(std::span(&screen, 1), pixels, [&] { window->reset(); });
    }
}

TEST_F(NewCaptainTutorialTest, TheHeadingLiesOnItsWoodHoweverManyLinesItTakes) {
    TourTheHeadings();
}

TEST_F(NewCaptainTutorialTest, AToastStandsBelowTheGuideInsteadOfBehindIt) {
    Host();
    QuestManager::Notify("GÖREV KABUL EDİLDİ  •  Küllerin Ardından", 3);
    RunFor(0.5);
    const DrawnText* toast = Find("GÖREV KABUL EDİLDİ  •  Küllerin Ardından");
    const DrawnText* guide = Find("DEVAM ET");
    ASSERT_TRUE(toast && guide);
    // Y grows downwards, so the toast has to begin below the button's lower edge.
    EXPECT_GT(toast->ink.y, guide->rect.Bottom());
}

TEST_F(NewCaptainTutorialTest, TheFilmPlaysOnceUntilTheCaptainAsksForItAgain) {
    const auto file = dataFolder.Path() / "film.ogv";
    Testing::WriteTinyFilm(file, true);
    // The film must be in place before hosting, because the tutorial plays it ahead of the
    // welcome.
    Assets::Provide("Cinematics/loginvideo", FileDecoder().DecodeFilm(file));
    Host();
    EXPECT_EQ(Preferences::GetInt("Galeborne.Tutorial.Intro.v1." + GameSession::PlayerId()), 1);

    // The restart without the film comes first; after the other one a film would already be
    // playing. One second is the time it gets to begin.
    for (const bool replayIntro : {false, true}) {
        tutorial.Restart(replayIntro);
        EXPECT_EQ(RunUntil(CaptainIntroVideo::IsPlaying, 1), replayIntro);
    }
}

TEST_F(NewCaptainTutorialTest, APirateDueNorthCanBePickedBeneathTheBanners) {
    Host();
    SkipTo(SelectTarget);
    ASSERT_TRUE(RunUntil(TrainingPirate));
    RunFor(1);
    // Puts the pirate straight ahead of the ship, where it is drawn high on the screen, behind the
    // banners.
    TrainingPirate()->Owner().SetPosition(ship.Position() + Vec3(0, 0, 10));
    const Vec3 pirate = Camera::Main()->ProjectToScreen(TrainingPirate()->Owner().Position() + Axis::Up);
    Click(Vec2(pirate.x, float(Screen::Height()) - pirate.y));
    // Makes sure that the click fell on a banner. Elsewhere the pirate would be picked in the
    // usual way and the test would show nothing.
    ASSERT_TRUE(UI::BattleHud::BlocksWorldInput());
    EXPECT_TRUE(Reaches(Fire));
}

TEST_F(NewCaptainTutorialTest, ACrossingBegunUnderWayStopsTheServersShipToo) {
    Host();
    SkipTo(MapTransitionStep);
    ship.Get<World::ClickToMoveShip>()->SetDestination({100, 0, 0});
    // The key is pressed with the ship still on its way to 100. It has to stop for good, since
    // movement cancels a crossing.
    ASSERT_TRUE(RunUntil([&] { return ship.Position().x > 30; }));
    Press(Key::F);
    EXPECT_TRUE(Reaches(StepCount));
}

TEST_F(NewCaptainTutorialTest, ALostConnectionStartsItOver) {
    Host();
    SkipTo(Zoom);
    Net::Manager::Instance()->StopHost();
    EXPECT_TRUE(Reaches(Welcome));
}

TEST_F(NewCaptainTutorialTest, AnOperatorsTeleportTakesTheCaptainOutUntilTheTutorialStartsOver) {
    Host();
    backend.Operate({"teleport", "Rauf", "1/2", "40", "0"});
    // A little tolerance around 40, as the ship may not lie exactly where it was sent.
    const auto arrived = [&] { return MapWorldManager::CurrentMapId() == "1/2" && ship.Position().x > 37; };
    ASSERT_TRUE(RunUntil(arrived, 6));
    // Long enough to show that the tutorial does not fetch the captain back by itself.
    RunFor(30);
    EXPECT_TRUE(arrived());
    EXPECT_FALSE(Shows("KAPTAN EĞİTİMİ"));
    EXPECT_FALSE(tutorial.HasCompletedForCurrentAccount());

    // The tutorial was left unfinished, so starting over returns the captain to its map; false
    // leaves out the film.
    tutorial.Restart(false);
    EXPECT_TRUE(RunUntil([] { return MapWorldManager::Instance()->IsTutorialMap(); }, 3));
}

struct MobileTutorial : NewCaptainTutorialTest {
    MobileTutorial() : NewCaptainTutorialTest({.mobile = true}) {}
};

TEST_F(MobileTutorial, TheLastStepIsFinishedByTheButtonThatItNames) {
    Host();
    SkipTo(MapTransitionStep);
    SailTo(ship.Position().x + 30);
    // Taps the button on the screen in place of the key, and the same crossing follows.
    Choose("Haritaya geç");
    EXPECT_TRUE(Shows("BÖLGE DEĞİŞİYOR"));
    EXPECT_TRUE(Reaches(StepCount));
}

TEST_F(MobileTutorial, BesideTheFleetWindowTheGuideStandsAsideOrWaitsWhileItHasNoRoom) {
    const Display screens[] = {{2400, 1080, 0.85f, true}, {1920, 1080, 1.1f, false}};
    OpenTheFleetWindowBesideTheGuide(screens);
}

TEST_F(MobileTutorial, TheHeadingLiesOnItsWoodHoweverManyLinesItTakes) {
    TourTheHeadings();
}

TEST_F(MobileTutorial, TheGuideKeepsClearOfTheBarsAndButtonsAndANoticeStandsBelowIt) {
    Host();
    // Returns an assertion result instead of a bool, so a failure says whether the text was
    // missing or lay over a reserved area.
    const auto keepsClear = [](std::string_view text) {
        const DrawnText* drawn = Find(text);
        if (!drawn) return testing::AssertionFailure() << "not shown: " << text;
        for (const Rect& reserved : UI::MobileHudLayout().ReservedOnScreen(false))
            if (drawn->ink.Overlaps(reserved)) return testing::AssertionFailure() << text << " lies over the HUD";
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(keepsClear("KAPTAN EĞİTİMİ  1/11  •  HOŞ GELDİN KAPTAN"));
    EXPECT_TRUE(keepsClear("DEVAM ET"));

    MapWorldManager::Instance()->ShowNotice("Yönetici envanterini güncelledi.");
    RunFrame();
    const DrawnText* notice = Find("Yönetici envanterini güncelledi.");
    ASSERT_TRUE(notice);
    // Looks the button up again, because the notice may have changed the layout in the frame just
    // drawn.
    EXPECT_GT(notice->ink.y, Find("DEVAM ET")->rect.Bottom());

    SkipTo(MapTransitionStep);
    RunFrame();
    // The last step shows a different button, which has to keep clear as well.
    EXPECT_TRUE(keepsClear("SAĞA İLERLE   →"));
}

}
}
