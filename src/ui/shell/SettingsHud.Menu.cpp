/*
 * Draws the captain's dropdown menu, the countdown of a safe exit and the captain's profile card.
 * Each is laid out in fixed design units that are scaled to the HUD, and its buttons are drawn and
 * answered in the same call. Clicks change the page, close the HUD, cancel the exit or go through
 * `HandleEscGridAction`.
 */
#include "ui/shell/SettingsHud.h"
#include "engine/core/Engine.h"

#include "engine/core/Clock.h"
#include "engine/graphics/Screen.h"
#include "ui/panels/CaptainProfilePanel.h"
#include "ui/panels/TopNavigationLayout.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

constexpr Rect Dropdown{0, 0, 300, 430};
constexpr float DropdownMargin = 8;

/// By `SettingsHud::Link`.
constexpr std::array<std::string_view, 9> CaptainLinks = {
    "FİLO", "SEYİR DEFTERİ", "CASUS", "BECERİLER", "BONUSLAR", "GRUBUM", "GİRİŞ ÖDÜLLERİ", "AYARLAR", "GÜVENLİ ÇIKIŞ"};

/// Under the navigation bar's first button, in HUD units, with its rail `reach` units wide on the screen.
float DropdownLeft(float width, float reach) {
    // The bar has a scale of its own, so the button's left edge goes from bar units to pixels by
    // `barScale`, and from there to HUD units by dividing by the HUD's scale.
    const Vec2 screen = Screen::Size();
    const float barScale = TopNavigationLayout::Scale(screen.x, screen.y);
    const float buttonLeft = TopNavigationLayout::Button(screen.x / barScale, screen.y / barScale, 0).x;
    // `reach` is kept free on both sides as well as the margin, or the frame's rails would run off
    // the screen.
    return Math::Clamp(barScale * buttonLeft / ResponsiveHud::Scale(), DropdownMargin + reach,
                       ResponsiveHud::Width() - width - DropdownMargin - reach);
}

}

void SettingsHud::DrawCaptainDropdown() {
    // On a phone it takes the whole height, or its rows would be too low for a finger.
    const float room = (ResponsiveHud::Height() - 2 * DropdownMargin) / (Dropdown.height + 2 * Trim::RailReach);
    // A desktop only ever shrinks the menu. A phone may enlarge it, up to half the HUD's width:
    // 1280 units allow 640 / 300 = 2.13 if the height has room.
    const float scale =
        Engine::IsMobile() ? std::min(room, ResponsiveHud::Width() / 2 / Dropdown.width) : std::min(1.0f, room);
    const float reach = Trim::RailReach * scale;
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::Enter(GuiTransform::Placed(DropdownLeft(Dropdown.width * scale, reach), DropdownMargin + reach, scale));

    Theme::Frame(Dropdown, 40);
    Theme::Text({12, 8, 276, 30}, "KAPTAN MENÜSÜ", 16, true);
    // The row number is cast to `Link`, so a new link has to enter both lists at the same place.
    // The ninth row ends at 44 + 38 × 8 + 34 = 382, just above the status line at 392.
    for (size_t row = 0; row < CaptainLinks.size(); ++row)
        if (Theme::Button({12, 44 + 38 * row, 276, 34}, CaptainLinks[row], false, 15))
            HandleEscGridAction(static_cast<Link>(row));
    Widgets::FittedLabel({12, 392, 276, 30}, status, Theme::LabelStyle(12).Wrapped().Colored(Theme::Muted));
    // A phone has neither Escape nor the navigation bar to close it with.
    if (Engine::IsMobile() && Theme::Button({254, 8, 34, 30}, "×", false, 18)) CloseForNavigation();
    NoticeLayer::Cover(Dropdown);
    Gui::BlockPointer(Dropdown);
}

void SettingsHud::DrawCountdown() {
    const ModalFrame frame(580, 320, {.dim = 0.35f, .hudUnits = true});
    // Unscaled time keeps the countdown independent of the game's time scale. Reaching 0 only
    // shows 0 here; this method does not carry out the exit.
    const float remaining = std::max(0.0f, logoutEnds - Clock::UnscaledTime());
    Theme::Header(frame.Area(), "GÜVENLİ ÇIKIŞ", "Hareket, ateş ve alınan hasar çıkışı iptal eder.");
    Theme::Text({30, 119, 520, 64}, fmt::format("{} SANİYE", Math::CeilToInt(remaining)), 36, true, Theme::Gold,
                Align::Center);
    Widgets::ProgressBar({30, 202, 520, 6}, remaining / LogoutSeconds, Theme::Surface, Theme::Gold);
    if (Theme::Button({175, 244, 230, 44}, "İPTAL  [ESC]", false, 15)) CancelLogout(ExitCancelled);
}

void SettingsHud::DrawProfilePageV2() {
    using Card = CaptainProfilePanel;
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::Enter(DesignSpace(Card::Fit(ResponsiveHud::Width(), ResponsiveHud::Height()), Card::Width));
    // The card reports a click as an action and leaves the change of page to this method.
    const Card::Action action = Card::Draw(Card::Read(Owner()));
    if (action == Card::Action::Settings) page = Page::Settings;
    if (action == Card::Action::Close) CloseForNavigation();
    NoticeLayer::Cover({0, 0, Card::Width, Card::Height});
    Gui::BlockPointer({0, 0, Card::Width, Card::Height});
}

}
