/*
 * Draws the settings page in a fixed 1080 by 720 design scaled to the HUD: a row of tabs, the
 * chosen tab's content and a footer. Widgets are drawn and answered in the same pass, and the
 * sliders and toggles write straight into the shared values behind `GameSettings::Edit()`. UYGULA
 * saves those values, while the ways out of the page call `GameSettings::Load()` instead.
 * Rebinding a key spans several passes: a click stores the action in `waitingFor`, and
 * `CaptureRebind` ends the wait at the next key press.
 */
#include "ui/shell/SettingsHud.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiGrip.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "presentation/GameAudioBus.h"
#include "quests/NewCaptainTutorial.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/LanguagePicker.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
namespace {

constexpr float SettingsDesignWidth = 1080;
constexpr float SettingsDesignHeight = 720;
constexpr Rect Panel{0, 0, SettingsDesignWidth, SettingsDesignHeight};
// Content runs from 82 to 998, which leaves 82 on the right too and lines up with the last tab's
// edge, 82 + 185 × 4 + 176.
constexpr Vec2 ContentCorner{82, 204};
constexpr Rect Content{0, 0, 916, 388};
constexpr int PageDepth = -2000;

// Indexes `Tabs`, so both must keep the same order. Choosing `Profile` opens another page instead
// of becoming the current tab.
enum Tab { Controls, OtherSettings, Account, Language, Profile };
constexpr std::array<std::string_view, 5> Tabs = {"KONTROLLER", "DİĞER AYARLAR", "HESAP AYARLARI", "DİL", "PROFİL"};

// Shown in this order, three to a row. Twelve entries fit; a thirteenth would start at 39 + 54 × 4
// = 255 and run into the line at 263.
constexpr std::pair<GameAction, std::string_view> ListedActions[] = {
    {GameAction::Attack, "Saldır"},
    {GameAction::Stop, "Durdur"},
    {GameAction::Board, "Ele geçir"},
    {GameAction::Repair, "Tamir"},
    {GameAction::Recenter, "Gemiyi ortala"},
    {GameAction::Market, "Market"},
    {GameAction::Fleet, "Filo"},
    {GameAction::Quest, "Görevler"},
    {GameAction::Chat, "Sohbet"},
    {GameAction::WorldMap, "Dünya haritası"},
};

constexpr GuiStyle Heading = Theme::LabelStyle(16, true);
constexpr GuiStyle Small = Theme::LabelStyle(12).Wrapped().Colored(Theme::Muted);
constexpr GuiStyle RowCaption = Theme::LabelStyle(12).Colored({0.86f, 0.82f, 0.75f, 1});
Rect FitSettingsBox(float width, float height) {
    const float margin = std::max(22.0f, 0.035f * height);
    // Never enlarges the page, and the lower bound keeps the scale positive when the margins
    // exceed the window. At 1280 by 720 the margin is 25.2 and the height decides: 669.6 / 720 =
    // 0.93.
    const float scale =
        Math::Clamp(std::min((width - 2 * margin) / Panel.width, (height - 2 * margin) / Panel.height), 0.01f, 1);
    return Rect::Centered({width / 2, height / 2}, Panel.width * scale, Panel.height * scale);
}

// Adds the click sound to a themed button, and only in the pass in which it is clicked.
bool PageButton(const Rect& rect, std::string_view caption, bool selected = false, int size = 14) {
    if (!Theme::Button(rect, caption, selected, size)) return false;
    Presentation::GameAudioBus::PlayInterfaceClick();
    return true;
}

void DrawBronzeLine(const Rect& rect) {
    Gui::Fill(rect, {0.83f, 0.49f, 0.1f, 0.94f});
}

void DrawSettingToggle(const Rect& rect, std::string_view caption, bool& value) {
    const Rect box = rect.Sub(0, (rect.height - 20) / 2, 20, 20);
    Widgets::Panel(box, {0.025f, 0.025f, 0.023f, 0.98f}, {1, 0.66f, 0.16f, 0.95f});
    if (value) Gui::Fill(box.Inset(5), {0.25f, 0.9f, 0.42f, 1});
    LocalizedGUI::Label(rect.Sub(29, 0, rect.width - 29, rect.height), caption, RowCaption);
    // The whole row takes the click, caption included. The box is drawn before this, so the new
    // state shows from the next pass.
    if (Gui::InvisibleButton(rect)) value = !value;
}

// Returns the value for the pointer's place while the slider is held, and the given value
// otherwise. With a range of 0 to 1, a pointer 101 units along the 404 wide track gives 0.25.
float DrawSettingSlider(Vec2 corner, std::string_view caption, float value, float min, float max) {
    const Rect track(corner.x, corner.y + 24, 404, 8);
    const float fraction = Math::InverseLerp(min, max, value);
    LocalizedGUI::Label({corner, {track.width, 20}}, caption, RowCaption.Aligned(Align::TopLeft));
    Widgets::ProgressBar(track, fraction, {0.018f, 0.02f, 0.02f, 1}, {0.72f, 0.38f, 0.07f, 1});
    Gui::Fill(track.Sub(track.width * fraction - 4, -4, 8, 16), {1, 0.72f, 0.22f, 1});

    // The grip is larger than the thin track, so that it is easier to hit.
    const GuiGrip grip = GuiGrip::Of(track.Inset(-3, -8), "SettingSlider");
    return grip.pressed || grip.dragged ? Math::Lerp(min, max, (Gui::Pointer().x - track.x) / track.width) : value;
}

/// A slider that stops at every `step`.
void DrawStepSlider(Vec2 corner, std::string_view caption, int& value, int min, int max, int step = 1) {
    // The slider runs in whole steps rather than in the value's own units: with a step of 30, a
    // pointer at 3.7 steps rounds to 4 and gives 120.
    const auto steps = [&](int amount) { return float(amount) / float(step); };
    value = step * Math::RoundToInt(DrawSettingSlider(corner, caption, steps(value), steps(min), steps(max)));
}

void DrawPercentSlider(Vec2 corner, std::string_view caption, float& value, float min = 0, float max = 1) {
    // The caption is built before the slider answers, so during a drag its number trails the value
    // by one pass.
    value = DrawSettingSlider(corner, fmt::format("{}{}", caption, Math::RoundToInt(value * 100)), value, min, max);
}

void DrawResolution(GameSettings::Values& values) {
    const DisplayMode& mode = GameSettings::SelectedResolution();
    const int last = int(GameSettings::AvailableResolutions().size()) - 1;
    LocalizedGUI::Label({18, 83, 180, 25}, "ÇÖZÜNÜRLÜK", Heading);
    Theme::Text({80, 107, 280, 44}, fmt::format("{} × {}", mode.Width, mode.Height), 15, true, Theme::Ivory,
                Align::Center, true);
    // The arrows stop at both ends of the list instead of wrapping round.
    if (PageButton({18, 107, 52, 44}, "◀")) values.resolutionIndex = std::max(0, values.resolutionIndex - 1);
    if (PageButton({370, 107, 52, 44}, "▶")) values.resolutionIndex = std::min(last, values.resolutionIndex + 1);
}

}

void SettingsHud::DrawSettingsPage() {
    Gui::SetDepth(PageDepth);
    Gui::Enter(DesignSpace(FitSettingsBox(ResponsiveHud::Width(), ResponsiveHud::Height()), Panel.width));
    // The page follows the HUD's scale, but not while that slider is held: it would move under the pointer.
    if (!pageSpace || Gui::HotControl() == 0) pageSpace = Gui::Transform();
    // `Enter` has just set the newly fitted space. While a control is held this puts the
    // remembered one back; at other times the two are the same.
    Gui::SetTransform(*pageSpace);

    Theme::Frame(Panel, 108);
    Theme::Text({30, 20, 800, 48}, "AYARLAR", 28, true);
    LocalizedGUI::Label({30, 72, 800, 25}, "Kontroller, görüntü, ses ve hesap", Small);
    if (Theme::Button({1006, 23, 44, 44}, "×", false, 20)) {
        // Leaving without UYGULA goes through `Load`, here as with GERİ and the profile tab. A new
        // way out needs it too, or edits that were not applied would stay in the shared values.
        GameSettings::Load();
        return CloseForNavigation();
    }
    // A change of tab ends the pass, so neither the old tab's content nor the footer is drawn
    // after it.
    for (int i = 0; i < std::ssize(Tabs); ++i)
        if (PageButton({82 + 185 * i, 127, 176, 48}, Tabs[size_t(i)], i == tab, 15)) return SelectSettingsTab(i);
    {
        // Tabs draw from their own origin. The braces end this scope before the footer, which is
        // laid out in the panel's coordinates.
        const GuiScope content(GuiTransform::Translation(ContentCorner.x, ContentCorner.y));
        if (tab == Controls) DrawControls();
        if (tab == Account) DrawAccount();
        if (tab == Language) LanguagePicker::Settings(Content);
        if (tab == OtherSettings) DrawOtherSettings();
    }
    DrawSettingsFooter();
    CaptureRebind();
    NoticeLayer::Cover(Panel);
    Gui::BlockPointer(Panel);
}

void SettingsHud::SelectSettingsTab(int index) {
    // `CaptureRebind` runs on every tab, so a wait left open would bind a key pressed after the
    // player had moved on.
    WaitForKey(std::nullopt);
    if (index != Profile) {
        tab = index;
        return;
    }
    GameSettings::Load();
    page = Page::Profile;
}

void SettingsHud::DrawSettingsFooter() {
    if (PageButton({108, 646, 208, 46}, "VARSAYILANLAR")) {
        GameSettings::DefaultsReset();
        // The HUD's layout is kept apart from `GameSettings`, and needs a reset of its own.
        HudLayoutPreferences::ResetAll();
        status = "Ayarlar ve HUD yerleşimi sıfırlandı.";
    }
    LocalizedGUI::Label({330, 651, 300, 36}, status, Small.Aligned(Align::Center));
    if (PageButton({696, 646, 126, 46}, "GERİ")) {
        GameSettings::Load();
        WaitForKey(std::nullopt);
        page = Page::Dropdown;
    }
    if (PageButton({836, 646, 136, 46}, "UYGULA")) {
        GameSettings::Save();
        status = "Ayarlar kaydedildi.";
    }
}

void SettingsHud::DrawControls() {
    constexpr float Gap = 16;
    constexpr float ColumnWidth = (Content.width - 2 * Gap) / 3;
    LocalizedGUI::Label({0, 0, Content.width, 31}, "KLAVYE KONTROLLERİ", Heading.Sized(17));
    for (int i = 0; i < std::ssize(ListedActions); ++i) {
        const auto& [action, name] = ListedActions[i];
        // Fills row by row, with `i / 3` as a whole-number division: entry 4 lands in column 1 of
        // row 1, at y = 39 + 54 = 93.
        const Rect cell((Gap + ColumnWidth) * float(i % 3), 39 + 54 * (i / 3), ColumnWidth, 44);
        const bool waiting = waitingFor == action;
        const std::string key = waiting ? "BİR TUŞA BAS..." : Text::ToUpper(KeyName(GameSettings::Key(action)));
        // On a phone a name too wide for one line at the touch size takes two.
        constexpr GuiStyle Name = Theme::LabelStyle(14, true).Colored({0.88f, 0.79f, 0.65f, 1});
        LocalizedGUI::Label(cell.Sub(0, 0, 126, 44), name, Name.Wrapped(LocalizedGUI::LeastWidth(name, Name) > 126));
        // The click only starts the wait; until a key arrives the button shows the prompt in place
        // of the key's name.
        if (PageButton(cell.Sub(134, 0, ColumnWidth - 134, 44), key)) WaitForKey(action);
    }

    // What the 199 wide caption column and five gaps of 13 leave, split by six, so that the last
    // slot ends at the content's right edge.
    constexpr float SlotWidth = (Content.width - 199 - 5 * 13) / 6;
    DrawBronzeLine({0, 263, Content.width, 1});
    LocalizedGUI::Label({0, 275, 190, 29}, "GÜLLE HIZLI SEÇİMİ", Heading.Sized(14));
    for (int slot = 0; slot < 6; ++slot)
        PageButton({199 + (13 + SlotWidth) * float(slot), 271, SlotWidth, 44}, std::to_string(slot + 1));
    LocalizedGUI::Label({0, 359, Content.width, 27},
                        "Bir komuta tıklayıp yeni tuşa bas. Gülleler savaş çubuğunda 1–6 ile seçilir.",
                        Small.Sized(11));
}

void SettingsHud::CaptureRebind() {
    const GuiEvent& event = Gui::Event();
    if (!waitingFor || event.type != GuiEventType::KeyDown) return;
    // Escape gives up the wait and keeps the old key, so it cannot be bound here.
    if (event.key != Key::Escape) GameSettings::Rebind(*waitingFor, event.key);
    WaitForKey(std::nullopt);
    // Uses the event up, so that the key just bound, or the Escape that cancelled, does not also
    // act elsewhere in the GUI. It comes last because `event` is a reference that the lines above
    // still read.
    Gui::UseEvent();
}

void SettingsHud::DrawOtherSettings() {
    DrawDisplaySettings();
    DrawSoundSettings();
}

void SettingsHud::DrawDisplaySettings() {
    GameSettings::Values& values = GameSettings::Edit();
    const bool mobile = Engine::IsMobile();
    Theme::Plate({0, 0, 442, Content.height});
    LocalizedGUI::Label({18, 12, 300, 26}, "GÖRÜNTÜ", Heading);
    // A phone gets no window mode, vertical sync or resolution, and the two sliders below move up
    // into the space.
    if (!mobile) {
        DrawSettingToggle({18, 43, 190, 26}, "Kenarlıksız tam ekran", values.fullscreen);
        DrawSettingToggle({220, 43, 190, 26}, "Dikey eşitleme", values.vSync);
        DrawResolution(values);
    }
    // `quality` indexes the list of levels directly, so it has to stay between 0 and
    // `MaximumQuality()`, the slider's own range.
    DrawStepSlider({18, mobile ? 64 : 173},
                   fmt::format("Kalite: {}", Display::QualityLevels()[size_t(values.quality)].Name), values.quality, 0,
                   GameSettings::MaximumQuality());
    // On a phone the step is the minimum itself, so the slider offers multiples of it; a desktop
    // moves by single frames.
    DrawStepSlider({18, mobile ? 124 : 229}, fmt::format("FPS sınırı: {}", values.fpsLimit), values.fpsLimit,
                   GameSettings::MinimumFps, GameSettings::MaximumFps(), mobile ? GameSettings::MinimumFps : 1);
    LocalizedGUI::Label({18, 291, 404, 38}, "Çözünürlük ve görüntü değişiklikleri UYGULA ile etkinleşir.",
                        Small.Sized(10));
    // What follows runs only on a click, so new widgets belong above this line.
    if (!PageButton({18, 339, 404, 37}, "KAPTAN EĞİTİMİNİ YENİDEN BAŞLAT")) return;
    if (auto* tutorial = Owner().Get<Quests::NewCaptainTutorial>()) tutorial->Restart(true);
    status = "Kaptan eğitimi yeniden başlatıldı.";
}

void SettingsHud::DrawSoundSettings() {
    constexpr float X = 492;
    GameSettings::Values& values = GameSettings::Edit();
    Theme::Plate({474, 0, 442, Content.height});
    LocalizedGUI::Label({X, 12, 300, 26}, "SES VE ARAYÜZ", Heading);
    DrawPercentSlider({X, 43}, "Ana ses  %", values.master);
    DrawPercentSlider({X, 94}, "Müzik  %", values.music);
    DrawPercentSlider({X, 145}, "Efektler  %", values.effects);
    DrawPercentSlider({X, 196}, "Arayüz  %", values.interfaceVolume);
    // Runs in each pass after the four volume sliders, so a drag is heard at once without waiting
    // for UYGULA.
    GameSettings::ApplyVolumes();
    DrawPercentSlider({X, 247}, "HUD ölçeği  %", values.hudScale, GameSettings::MinimumHudScale,
                      GameSettings::MaximumHudScale);
    DrawSettingToggle({X, 307, 190, 25}, "Açıklama kutuları", values.tooltips);
    DrawSettingToggle({X + 205, 307, 190, 25}, "Hasar sayıları", values.damageNumbers);
    DrawSettingToggle({X, 344, 190, 25}, "Gemi isimleri", values.shipNames);
    // The rest is the click's work, so further widgets have to come before it.
    if (!PageButton({X + 205, 339, 190, 37}, "HUD'U SIFIRLA")) return;
    HudLayoutPreferences::ResetAll();
    status = "HUD yerleşimi sıfırlandı.";
}

void SettingsHud::DrawAccount() {
    const GuiStyle Information = Theme::LabelStyle(13).Colored({0.88f, 0.83f, 0.75f, 1});
    const int64_t publicId = Online::GameSession::PublicAccountId();
    Theme::Plate(Content);
    LocalizedGUI::Label({24, 18, 360, 30}, "HESAP BİLGİLERİ", Heading.Sized(17));
    LocalizedGUI::Label({24, 65, 868, 30}, "Kaptan     " + Online::GameSession::Nickname(), Information);
    // An ID of 0 or less counts as none and shows a dash.
    LocalizedGUI::Label({24, 99, 868, 30}, "Kaptan ID     #" + (publicId > 0 ? std::to_string(publicId) : "—"),
                        Information);
    DrawBronzeLine({24, 143, 868, 1});
    // Both buttons start the same countdown, and the flag tells leaving for the desktop from
    // returning to the login screen. The 10 in the captions is plain text and does not follow
    // `LogoutSeconds`.
    if (PageButton({289, 175, 338, 51}, "GİRİŞ EKRANINA DÖN  •  10 SN")) BeginLogout(false);
    if (PageButton({289, 241, 338, 51}, "MASAÜSTÜNE ÇIK  •  10 SN")) BeginLogout(true);
    LocalizedGUI::Label({24, 320, 868, 30}, "PvP savaş kilidi aktifken güvenli çıkış başlatılamaz.",
                        Small.Sized(11).Aligned(Align::Center));
}

}
