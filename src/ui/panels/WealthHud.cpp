/*
 * Holds the state behind the wealth window and two smaller boxes, one for a bonus map in progress
 * and one for the countdown and its closing message. Opening resets the filter, selection and
 * scroll; item amounts are read from the ship when needed and not stored here. The setters for run
 * and countdown overwrite what OnGui draws from, and OnFrame uses the same setters to clear it
 * when the session or the local avatar is gone. The window and the boxes are shown independently
 * of one another.
 */
#include "ui/panels/WealthHud.h"

#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "quests/rules/BonusMapRules.h"
#include "ui/panels/WealthItems.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"
#include "world/MapWorldManager.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using Online::GameSession;
using Online::NetworkPlayerAvatar;
using Quests::BonusMapRules;
using Wealth::Items;

namespace {

constexpr double MessageSeconds = 3;
constexpr int RunBoxDepth = -100;
constexpr int CountdownDepth = -500;
constexpr Color BoxFill{0.035f, 0.075f, 0.09f, 0.95f};

// Drawing, the pointer test and RunBoxBottom share this rectangle, so the area that counts as the
// box stays the one that is seen. It is in ResponsiveHud units.
Rect RunBox() {
    return {(ResponsiveHud::Width() - 360) / 2, 20, 360, 72};
}

std::string ColorName(std::string_view color) {
    return GameLocalization::Translate(BonusMapRules::For(color).displayName);
}

}

void WealthHud::Open() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    SetFilter(Category::All);
    open = true;
}

void WealthHud::OpenBonusMaps() {
    Open();
    // Assigned directly, because Open has just reset the selection and scroll through SetFilter.
    // The order matters: Open sets the filter to All and would undo this line.
    filter = Category::BonusMaps;
    // The easiest map in the hold, which is the last in the table; without one, the first fragments.
    selected = 0;
    for (int item = 0; item < std::ssize(Items); ++item)
        if (!Items[size_t(item)].MapColor.empty() && Amount(item) > 0) selected = item;
}

void WealthHud::Close() {
    // Clears nothing but the flag, so a click that closes the window halfway through drawing lets
    // the rest of that pass finish normally.
    open = false;
}

void WealthHud::SetFilter(Category category) {
    filter = category;
    selected = -1;
    scroll = {};
}

int WealthHud::Amount(int item) const {
    // The checked at matters for the value -1 of an empty selection: it becomes a huge index and
    // throws instead of reading outside the table.
    return Items.at(size_t(item)).Amount(Owner());
}

int WealthHud::FragmentTotal() const {
    // Summed in 64 bits and narrowed once at the end. Two stacks of 2,000,000,000 would overflow
    // an int; this way the total stops at the largest int.
    int64_t total = 0;
    for (const auto& item : Items)
        if (!item.FragmentColor.empty()) total += item.Amount(Owner());
    return Math::Saturate(total);
}

std::vector<int> WealthHud::ShownItems() const {
    std::vector<int> shown;
    for (int index = 0; index < std::ssize(Items); ++index) {
        const auto& item = Items[size_t(index)];
        const bool isMap = !item.MapColor.empty();
        // Maps are hidden at zero unless running, while fragments and other items stay listed at
        // zero.
        if (isMap && Amount(index) <= 0 && !IsRunning(item.MapColor)) continue;
        // The bonus filter takes maps and fragments whatever category their table entry has.
        if (filter == Category::All || filter == item.Category ||
            (IsBonusFilter() && (isMap || !item.FragmentColor.empty())))
            shown.push_back(index);
    }
    return shown;
}

bool WealthHud::IsRunning(std::string_view color) const {
    return bonusActive && bonusColor == color;
}

bool WealthHud::CanUse(std::string_view color) const {
    const auto* progression = Owner().Get<Combat::PlayerProgression>();
    // A map in progress can be used again, which is how the player continues it; a map of another
    // color has to wait. Without progression data nothing can be used.
    return progression && progression->Level() >= BonusMapRules::For(color).requiredLevel &&
           (!bonusActive || bonusColor == color);
}

void WealthHud::UseBonusMap(std::string_view color) {
    if (!CanUse(color)) return;
    if (auto* avatar = NetworkPlayerAvatar::Local()) avatar->RequestEnterBonusMap(color);
    // Closes even when there is no local avatar to send the request.
    Close();
}

void WealthHud::SetBonusState(std::string_view color, int wave, bool active) {
    bonusColor = color;
    bonusWave = wave;
    bonusActive = active;
    // The ship counts belong to a wave, so they must not outlive the run and show up at the start
    // of the next one.
    if (!active) SetBonusWaveShips(0, 0);
}

void WealthHud::SetBonusWaveShips(int remaining, int total) {
    bonusShipsRemaining = std::max(0, remaining);
    bonusShipsTotal = std::max(0, total);
}

void WealthHud::SetBonusCountdown(std::string_view color, float seconds, bool active, std::string_view message) {
    const double now = Clock::PreciseUnscaledTime();
    countdownActive = active;
    countdownColor = color;
    countdownMessage = message;
    // Both ends are stored as absolute times. At time 100, a call with 5 seconds and a message
    // sets them to 105 and 103; an empty message sets its end to 0, which is already past.
    countdownEndsAt = now + std::max(0.0f, seconds);
    countdownMessageEndsAt = message.empty() ? 0 : now + MessageSeconds;
}

bool WealthHud::IsCountdownShown() const {
    return countdownActive || Clock::PreciseUnscaledTime() < countdownMessageEndsAt;
}

bool WealthHud::IsRunBoxShown() const {
    return GameSession::IsAuthenticated() &&
           World::MapWorldManager::IsBonusMapId(World::MapWorldManager::CurrentMapId()) &&
           !ModalPanelCoordinator::ShouldHidePersistentHud(Owner());
}

bool WealthHud::RunBoxContains(Vec2 point) const {
    return IsRunBoxShown() && RunBox().Contains(point);
}

float WealthHud::RunBoxBottom() const {
    return IsRunBoxShown() ? RunBox().Bottom() : 0;
}

void WealthHud::OnFrame() {
    // Only the server ends a countdown, and it cannot once the connection is gone.
    if (!GameSession::IsAuthenticated() || !NetworkPlayerAvatar::Local()) SetBonusCountdown("", 0, false, "");
    if (!GameSession::IsAuthenticated()) SetBonusState("", 0, false);
    // Escape is asked for only while the window is open, so a closed window does not take the key
    // from others.
    if (open && Shortcuts::TakeWindowEscape()) Close();
}

void WealthHud::OnGui() {
    if (IsRunBoxShown()) DrawRunBox();
    if (IsCountdownShown()) DrawCountdown();
    if (open && GameSession::IsAuthenticated()) DrawWindow();
}

void WealthHud::DrawRunBox() const {
    const GuiScope scope;
    ResponsiveHud::Apply();
    Gui::SetDepth(RunBoxDepth);

    const Rect box = RunBox();
    Widgets::Panel(box, BoxFill, Theme::Gold);
    Theme::Text(
        box.Sub(14, 8, 220, 25),
        fmt::format("{} HARİTA  •  {}/{}", ColorName(bonusColor), bonusWave, BonusMapRules::For(bonusColor).waves), 16,
        true, Theme::Gold);
    Theme::Text(box.Sub(14, 40, 220, 22),
                bonusShipsTotal > 0 ? fmt::format("Dalga gemileri: {}/{} kaldı", bonusShipsRemaining, bonusShipsTotal)
                                    : "Dalga hazırlanıyor...",
                13, false, Theme::Muted);

    const Rect leave = box.Sub(246, 14, 102, 42);
    Gui::Fill(leave, {0.18f, 0.13f, 0.12f, 1});
    Theme::Text(leave, "ÇIKIŞ", 15, true, Theme::Ivory, Align::Center);
    // The button is tested before the avatar, so it is processed in each pass, even when there is
    // nobody to send the request.
    if (auto* avatar = NetworkPlayerAvatar::Local(); Gui::InvisibleButton(leave) && avatar)
        avatar->RequestExitBonusMap();
}

void WealthHud::DrawCountdown() const {
    const GuiScope scope;
    ResponsiveHud::Apply();
    Gui::SetDepth(CountdownDepth);

    const Rect box((ResponsiveHud::Width() - 420) / 2, 0.16f * ResponsiveHud::Height(), 420, 84);
    Widgets::Panel(box, BoxFill, Theme::Gold);
    if (!countdownActive)
        return Theme::Text(box.Sub(14, 18, 392, 48), countdownMessage, 15, false, Theme::Ivory, Align::Center);

    // Rounded up, so 2.3 seconds left reads as 3 and zero appears only when the time is over. It
    // then stays at zero until the countdown is switched off.
    const int seconds = std::max(0, Math::CeilToInt(countdownEndsAt - Clock::PreciseUnscaledTime()));
    Theme::Text(box.Sub(16, 9, 388, 30), fmt::format("{} HARİTA  •  {} SN", ColorName(countdownColor), seconds), 20,
                true, Theme::Gold, Align::Center);
    Theme::Text(box.Sub(14, 46, 392, 23), "Hareketsiz kal ve hasar alma", 15, false, Theme::Ivory, Align::Center);
}

}
