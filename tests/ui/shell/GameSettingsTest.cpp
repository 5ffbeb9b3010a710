/*
 * Checks that settings and panel places survive storage, bad values and a change of screen, and
 * that phone graphics follow the measured frame rate. The tests write raw preferences or edit the
 * settings in memory, then save and load to see which state wins. Display requests are taken from
 * a fake display, so no real window moves. The phone tests feed frames of a chosen length instead
 * of waiting.
 */
#include "ui/shell/GameSettings.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/io/Preferences.h"
#include "support/EngineTest.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/MobileClientGraphics.h"

namespace Galeborne::UI {
namespace {

using Settings = Testing::EngineTest;

TEST_F(Settings, StoredValuesAreClampedAndTheOldHudScaleMigratesUntilSaved) {
    Preferences::SetInt("Galeborne.Settings.Fps", 500);
    Preferences::SetInt("Galeborne.Settings.Quality", -3);
    Preferences::SetInt("Galeborne.Settings.VSync", 2);
    Preferences::SetFloat("Galeborne.Settings.HudScale", 0.8f);
    // Nothing has called Load, so the getters have to fetch the stored values themselves. 500 is
    // cut to 240, -3 rises to 0, and a VSync of 2 does not count as on.
    EXPECT_EQ(GameSettings::FpsLimit(), 240);
    EXPECT_EQ(GameSettings::Quality(), 0);
    EXPECT_FALSE(GameSettings::VSync());
    // A stored 0.8 is read as the old scale and becomes 0.55. After a save the same 0.8 is taken
    // as it stands, so the conversion must not run twice.
    EXPECT_EQ(GameSettings::HudScale(), 0.55f);
    GameSettings::Edit().hudScale = 0.8f;
    GameSettings::Save();
    GameSettings::Load();
    EXPECT_EQ(GameSettings::HudScale(), 0.8f);
}

TEST_F(Settings, RebindingSwapsKeysAndLastsOnlyWhenSaved) {
    GameSettings::Rebind(GameAction::Market, Key::C);
    // Crew held C, so it receives the B that Market gave up; no action is left without a key.
    EXPECT_EQ(GameSettings::Key(GameAction::Crew), Key::B);
    GameSettings::Save();
    GameSettings::DefaultsReset();
    GameSettings::Load();
    EXPECT_EQ(GameSettings::Key(GameAction::Market), Key::C);
    // Keys are stored as numbers, and 98 is the character code of a lower-case b.
    EXPECT_EQ(Preferences::GetInt("Galeborne.Settings.Key.Crew"), 98);
}

TEST_F(Settings, OnlyANewChoiceOfResolutionMovesTheWindow) {
    Display::Report({{1920, 1080, 60}, {800, 600, 60}, {1920, 1080, 144}}, 60, false);
    // The list is sorted by size, keeps the faster of the two 1920 by 1080 modes, and gains a 1280
    // by 720 entry that was not reported.
    EXPECT_EQ(GameSettings::AvailableResolutions(),
              (std::vector<DisplayMode>{{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 144}}));
    GameSettings::Load();
    Screen::SetSize(1000, 700);
    GameSettings::Load();
    GameSettings::Save();
    // The size set by hand differs from the stored choice, yet loading and saving must leave it
    // alone.
    EXPECT_FALSE(Display::TakeModeRequest());
    GameSettings::Edit().resolutionIndex = 2;
    GameSettings::Save();
    EXPECT_EQ(Display::TakeModeRequest().value().Mode.RefreshRate, 144);
}

TEST_F(Settings, PanelPlacesScaleWithTheScreenUntilReset) {
    constexpr Rect Fallback{1, 2, 3, 4};
    int resets = 0;
    HudLayoutPreferences::ResetRequested.Subscribe([&] { ++resets; });
    HudLayoutPreferences::SaveRect("Chat", {100, 50, 200, 100}, {800, 400});
    // The NaN rectangle must be ignored, leaving the first one: twice the width doubles x and
    // width to 200 and 400, while the equal height keeps 50 and 100.
    HudLayoutPreferences::SaveRect("Chat", {NAN, 0, 5, 5}, {800, 400});
    EXPECT_EQ(HudLayoutPreferences::LoadRect("Chat", Fallback, {1600, 400}), Rect(200, 50, 400, 100));
    HudLayoutPreferences::ResetAll();
    EXPECT_EQ(HudLayoutPreferences::LoadRect("Chat", Fallback, {1600, 400}), Fallback);
    EXPECT_EQ(resets, 1);
}

class PhoneGraphics : public Testing::EngineTest {
protected:
    PhoneGraphics() : EngineTest({.mobile = true}) {}

    void Play(int framesPerSecond, int seconds) {
        for (int frame = 0; frame < framesPerSecond * seconds; ++frame) {
            // The 1.0 matters: in whole numbers 1 / 55 is 0 and no time would pass.
            RunFrame(1.0 / framesPerSecond);
            MobileClientGraphics::UpdateSession(true);
        }
    }
};

TEST_F(PhoneGraphics, HidesTheWorldBeforeSignInAndSettlesForThirtyWhenSlow) {
    const Camera& camera = Scene::Create("Camera").Add<Camera>();
    MobileClientGraphics::Apply(5, 60);
    EXPECT_EQ(camera.VisibleLayers, 0U);
    EXPECT_EQ(Engine::TargetFrameRate(), 30);
    // 55 frames a second for 7 seconds is good enough for 60; 40 for 9 seconds is not, and both
    // the target and the render scale go down.
    Play(55, 7);
    EXPECT_EQ(camera.VisibleLayers, AllLayers);
    EXPECT_EQ(Engine::TargetFrameRate(), 60);
    EXPECT_EQ(Display::ActiveSettings().RenderScale, 0.78f);
    Play(40, 9);
    EXPECT_EQ(Engine::TargetFrameRate(), 30);
    EXPECT_EQ(Display::ActiveSettings().RenderScale, 0.62f);
}

}
}
