/*
 * Draws the desktop navigation bar and turns a press on a button into opening or closing a window.
 * OnGui passes the pixel size to DrawBar, which switches to bar units, takes its rectangles from
 * TopNavigationLayout and lets DrawButton draw and test them. A press reaches Activate, which
 * closes the window if it is open and otherwise clears the way before OpenWindow. The bar keeps no
 * record of the open window: Active asks the windows afresh, so the highlight also follows a
 * window closed by other means. The static queries rely on the instance that OnEnable registers.
 */
#include "ui/panels/TopNavigationHud.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/EventCalendarHud.h"
#include "quests/QuestManager.h"
#include "ui/hud/BattleHud.h"
#include "ui/panels/MarketHud.h"
#include "ui/panels/StatisticsHud.h"
#include "ui/panels/TopNavigationLayout.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
using namespace Quests;

namespace {

// Indexed by the numeric value of CaptainNavigation, as is the button position in the layout.
// Reordering the enum or this table alone would put a caption on the wrong button.
constexpr std::array<std::string_view, TopNavigationLayout::ButtonCount> Captions = {
    "MENÜ",   "GEMİ",        "SERVETİM",    "GÖREVLER", "BONUS HARİTALAR",
    "MARKET", "ETKİNLİKLER", "SIRALAMALAR", "AYARLAR",  "GÜVENLİ ÇIKIŞ"};

constexpr int BarDepth = ModalPanelCoordinator::ModalDepth - 100;
constexpr int StandardCaptionSize = 10;
constexpr int MinimumCaptionSize = 8;
constexpr Color GlyphTint{0.94f, 0.72f, 0.37f, 1};
constexpr Color DisabledGlyphTint{0.36f, 0.36f, 0.33f, 1};

Handle<TopNavigationHud> instance;

bool IsDrawn() {
    return TopNavigationHud::IsVisible() && !Engine::IsMobile();
}

/// A caption that does not fit even in the smallest size is left out; the hint still names the button.
void DrawCaption(Rect rect, std::string_view caption) {
    // Translated before measuring, because the width of the shown text decides the size. Sizes 10,
    // 9 and 8 are tried in turn, and the first that leaves 2 units spare is drawn.
    const std::string text = GameLocalization::Translate(caption);
    for (int size = StandardCaptionSize; size >= MinimumCaptionSize; --size) {
        const GuiStyle style = Theme::LabelStyle(size, true, Align::Center);
        if (Gui::Measure(text, style).x + 2 <= rect.width) return Gui::Label(rect, text, style);
    }
}

/// Under its button, in the bar's units, unless the minimap lies there: the hint would hide the minimap's buttons.
Rect HintBox(Rect bar, Rect button, float barScale) {
    // Centred under the button, then held 4 units inside both ends of the bar. On a bar 1920 wide
    // the last button has its centre at 1888.5, which would start the box at 1783.5; the clamp
    // makes that 1706, so the box ends at 1916.
    Rect box(Math::Clamp(button.Center().x - 105, 4, bar.width - 214), bar.Bottom() + 5, 210, 34);
    const std::optional<Rect> minimap = BattleHud::MinimapArea();
    if (!minimap) return box;
    const float scale = ResponsiveHud::Scale();
    // The minimap's area is in the HUD's own units. It is scaled to pixels, moved down by the top
    // inset while in pixels, and divided by the bar's scale; applying the inset before or after
    // both scalings would shift it by the wrong amount.
    const Rect clear = minimap->Scaled(scale).Moved(0, ResponsiveHud::TopInset()).Scaled(1 / barScale);
    if (box.Overlaps(clear)) box.x = clear.x - box.width - 6;
    return box;
}

void DrawHint(const Rect& box, std::string_view caption) {
    Widgets::Panel(box, {0.025f, 0.04f, 0.05f, 0.99f}, Trim::DarkBrass);
    LocalizedGUI::Label(box, caption, Theme::LabelStyle(12, true, Align::Center).Padded(12, 12, 6, 6).Wrapped());
}

}

bool TopNavigationHud::IsVisible() {
    return instance && instance->IsActive() && Online::GameSession::IsAuthenticated();
}

float TopNavigationHud::ReservedHeight() {
    // Zero on mobile, before login and while no bar is active, so callers can subtract the result
    // without checking for the bar first.
    return IsDrawn() ? TopNavigationLayout::ReservedHeight(float(Screen::Width()), float(Screen::Height())) : 0;
}

bool TopNavigationHud::BlocksPointer() {
    const auto height = float(Screen::Height());
    // The pointer's y counts up from the bottom edge and the layout's y counts down from the top:
    // on a screen 1080 high, a pointer at y 1070 lies 10 pixels below the top, inside the bar.
    const Vec2 pointer{Input::Pointer().x, height - Input::Pointer().y};
    return IsDrawn() && TopNavigationLayout::Contains(pointer, float(Screen::Width()), height);
}

void TopNavigationHud::OnEnable() {
    instance = this;
}

void TopNavigationHud::OnDisable() {
    // If another bar has been enabled since, the handle already points to it and must survive the
    // disabling of this one.
    if (instance == this) instance = nullptr;
}

bool TopNavigationHud::Active(CaptainNavigation action) const {
    return Active(action, {Owner().Get<SettingsHud>(), Owner().Get<WealthHud>()});
}

bool TopNavigationHud::Active(CaptainNavigation action, const Windows& windows) {
    using enum CaptainNavigation;
    const auto* settings = windows.settings;
    const auto* wealth = windows.wealth;
    // Wealth and BonusMaps share one window, and its filter decides which of the two buttons is
    // lit. Changing the filter inside the window therefore moves the highlight as well.
    const bool bonusFilter = wealth && wealth->IsBonusFilter();
    switch (action) {
    case Menu: return settings && SettingsHud::IsOpen() && !settings->SettingsSubpageOpen();
    case Ship: return settings && settings->IsShipProfileOpen();
    case Wealth: return WealthHud::IsOpen() && !bonusFilter;
    case Quests: return QuestManager::IsJournalOpen();
    case BonusMaps: return WealthHud::IsOpen() && bonusFilter;
    case Market: return MarketHud::IsOpen();
    case Events: return EventCalendarHud::IsOpen();
    case Rankings: return StatisticsHud::IsOpen();
    case Settings: return settings && settings->IsSettingsPageOpen();
    case Exit: break;
    }
    return false;
}

/// The settings page, the profile page and the exit countdown must be left before another window opens.
bool TopNavigationHud::CanSwitch(const SettingsHud* settings) {
    // Missing settings also refuse the switch, since Activate needs that component to close the
    // current page.
    return settings && !(SettingsHud::BlocksPanelSwitch() && settings->SettingsSubpageOpen());
}

void TopNavigationHud::Activate(CaptainNavigation action) {
    auto* settings = Owner().Get<SettingsHud>();
    if (!settings) return;
    if (Active(action)) {
        ModalPanelCoordinator::CloseOthers(Owner());
        // Settings are loaded again only when the settings page is the one being left. The page
        // must be asked about before CloseForNavigation, which closes it.
        if (settings->IsSettingsPageOpen()) GameSettings::Load();
        settings->CloseForNavigation();
    } else if (CanSwitch(settings)) {
        BattleHud::CloseTransientPanels();
        // Closing has to come before OpenWindow: Menu, Ship and Settings are opened on this same
        // component, and closing it afterwards would shut the page just requested.
        settings->CloseForNavigation();
        OpenWindow(action, *settings);
    }
}

void TopNavigationHud::OpenWindow(CaptainNavigation action, SettingsHud& settings) {
    using enum CaptainNavigation;
    // The window type is deduced from the method pointer, so &WealthHud::Open looks up WealthHud
    // on the ship. If the ship lacks that component, the press does nothing.
    const auto open = [this]<class Window>(void (Window::*operation)()) {
        if (auto* window = Owner().Get<Window>()) (window->*operation)();
    };
    switch (action) {
    case Menu: return settings.OpenCaptainMenu();
    case Ship: return settings.OpenShipProfile();
    case Wealth: return open(&WealthHud::Open);
    // A toggle serves as an opener here because Activate gets this far only when Active has
    // reported the journal closed.
    case Quests: return open(&QuestManager::ToggleJournal);
    case BonusMaps: return open(&WealthHud::OpenBonusMaps);
    case Market: return MarketHud::OpenMarket();
    case Events: return open(&EventCalendarHud::Open);
    case Rankings: return open(&StatisticsHud::Open);
    case Settings: return settings.OpenSettingsPage();
    // Active is false for Exit at all times, so a press on it never takes the closing branch of
    // Activate and arrives here whenever switching is allowed.
    case Exit: ModalPanelCoordinator::CloseOthers(Owner()); return settings.RequestSafeExit();
    }
}

void TopNavigationHud::OnGui() {
    if (IsDrawn()) DrawBar(float(Screen::Width()), float(Screen::Height()));
}

void TopNavigationHud::DrawBar(float pixelWidth, float pixelHeight) {
    // From here on sizes are in bar units. At 2560 by 1440 the scale is 1.333, so the bar is laid
    // out for 1920 by 1080, and its 60 units cover 80 pixels.
    const float scale = TopNavigationLayout::Scale(pixelWidth, pixelHeight);
    const float width = pixelWidth / scale;
    const float height = pixelHeight / scale;
    const Rect bar(0, 0, width, TopNavigationLayout::Height(width, height));
    Gui::SetTransform(GuiTransform::Scaling(scale, scale));
    Gui::SetDepth(BarDepth);

    Gui::Fill(bar, {0.018f, 0.035f, 0.047f, 0.97f});
    Trim::Plank(bar);
    Gui::Fill({0, bar.height - 2, width, 1}, {0.62f, 0.44f, 0.19f, 1});
    Gui::Fill({0, bar.height - 1, width, 1}, {0.015f, 0.02f, 0.025f, 1});
    DrawMoney(TopNavigationLayout::Currency(width, height));

    // Looked up once for the ten buttons: the ship has many components, and a button asks after these three times.
    const Windows windows{Owner().Get<SettingsHud>(), Owner().Get<WealthHud>()};
    for (int i = 0; i < TopNavigationLayout::ButtonCount; ++i) {
        const auto action = static_cast<CaptainNavigation>(i);
        const Rect rect = TopNavigationLayout::Button(width, height, i);
        DrawButton(action, rect, TopNavigationLayout::ShowLabels(width) && action < CaptainNavigation::Settings,
                   windows);
        // The hint would cover the title of the window that the button has just opened.
        if (Gui::IsOver(rect) && GameSettings::Tooltips() && !Active(action, windows))
            DrawHint(HintBox(bar, rect, scale), Captions[size_t(i)]);
    }
    Gui::BlockPointer(bar);
}

void TopNavigationHud::DrawMoney(Rect box) const {
    const auto* wallet = Owner().Get<Combat::PlayerProgression>();
    const auto drawRow = [&](float top, int amount, bool pearl) {
        NavigationGlyphs::Coin(box.Sub(0, top + 2, 19, 19), pearl);
        Gui::Label(box.Sub(25, top, box.width - 25, box.height / 2), Text::Amount(amount), Theme::LabelStyle(12, true));
    };
    // Gold fills the upper half of the box and pearls the lower; a ship without a wallet shows
    // zeros.
    drawRow(0, wallet ? wallet->Gold() : 0, false);
    drawRow(box.height / 2, wallet ? wallet->Pearls() : 0, true);
}

void TopNavigationHud::DrawButton(CaptainNavigation action, Rect rect, bool labelled, const Windows& windows) {
    const bool highlighted = Active(action, windows);
    // A highlighted button stays usable even when CanSwitch refuses, otherwise the settings page
    // could not be closed with the button that opened it. A blocking dialog disables them all.
    const bool usable = !ModalPanelCoordinator::BlockingDialogShown() && (highlighted || CanSwitch(windows.settings));
    Theme::Plate(rect, highlighted, usable && Gui::IsOver(rect));

    // The glyph shrinks to leave room for the caption. A 60 unit bar gives a button 54 high and a
    // glyph of 29; a 50 unit bar gives 44 and 22.
    const float side = labelled ? std::min(29.0f, rect.height - 22) : 30;
    const Vec2 center{rect.Center().x, labelled ? rect.y + 3 + side / 2 : rect.Center().y};
    NavigationGlyphs::Draw(Rect::Centered(center, side, side), action, usable ? GlyphTint : DisabledGlyphTint);
    if (labelled) DrawCaption(rect.Sub(3, rect.height - 18, rect.width - 6, 16), Captions[size_t(action)]);
    if (action == CaptainNavigation::Menu && DailyLoginRewardsHud::Ready())
        Gui::Label(rect.Sub(rect.width - 16, -1, 14, 22), "•", Theme::LabelStyle(18, true));

    // The press is handled after drawing, so this button's plate and glyph show the state from
    // before the press.
    if (usable && Gui::InvisibleButton(rect)) Activate(action);
}

}
