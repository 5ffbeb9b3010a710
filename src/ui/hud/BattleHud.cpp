/*
 * Runs the HUD's life cycle, keys and palettes, and chooses which layout to draw. OnFrame settles
 * the state first: minimap drag, session, palette dismissal, eased bars, then shortcuts; OnGui
 * draws from that state and takes the clicks. SetPalette is the one place that opens a palette,
 * and openPalette, the pickers' visibility and dismissedByPress have to change together around it.
 * The static operations forward to quickSlotOwner and answer false when there is no HUD.
 */
#include "ui/hud/BattleHud.h"

#include "combat/BoardingController.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/backend/GameSession.h"
#include "quests/CaptainIntroVideo.h"
#include "social/ChatController.h"
#include "ui/hud/AmmoSelectionPanel.h"
#include "ui/hud/ConsumableSelectionPanel.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/hud/TargetSelectionPanel.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SettingsHud.h"
#include "ui/shell/Shortcuts.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Online::GameSession;

// Shares of a whole bar a second.
constexpr float HealthEaseSpeed = 1.8f;
// At this speed an empty bar fills in 1 / 1.6 = 0.625 seconds; the hull's needs about 0.56.
constexpr float ExperienceEaseSpeed = 1.6f;

// The number row and the keypad count alike, which relies on the key codes of each being
// consecutive. With several digits pressed in one frame the lowest wins.
std::optional<int> PressedDigit() {
    for (int digit = 0; digit < NumberedQuickSlots::Count; ++digit)
        if (Shortcuts::Pressed(Key::Digit0 + digit) || Shortcuts::Pressed(Key::Pad0 + digit)) return digit;
    return std::nullopt;
}

}

// Takes over as the HUD behind the static operations, then creates the pickers ahead of their
// first use, so that opening a palette finds them ready.
void BattleHud::OnCreate() {
    quickSlotOwner = this;
    numberedQuickSlots.FollowAccount();
    Owner().Ensure<TargetSelectionPanel>();
    Owner().Ensure<ShipRepairController>();
    EnsurePicker(Palette::Ammunition);
    EnsurePicker(Palette::Consumables);
}

// No frames follow to end a drag or a held button, so both are let go here along with the open
// panels.
void BattleHud::OnDisable() {
    minimap.CancelMinimapDrag();
    ReleaseMobileCombatButton();
    CloseOwnPanels();
}

void BattleHud::OnFocus(bool focused) {
    if (!focused) minimap.CancelMinimapDrag();
}

void BattleHud::OnPause(bool paused) {
    if (paused) minimap.CancelMinimapDrag();
}

// The drag is updated before the session check on purpose: without a session it counts as
// unreachable and is cancelled, which the early return would otherwise skip.
void BattleHud::OnFrame() {
    numberedQuickSlots.FollowAccount();
    UpdateMinimapDrag();
    if (!GameSession::IsAuthenticated()) {
        CloseOwnPanels();
        return;
    }
    // The mark outlives the hold and the frame of the release, because TogglePalette is called on
    // that release and has to see it. It is cleared on the first frame after.
    if (!Input::Held(MouseButton::Left) && !Input::Released(MouseButton::Left)) dismissedByPress = Palette::None;
    EaseBars();
    // An open market closes whichever palette is open and keeps the shortcuts from being read at
    // all.
    if (MarketHud::IsOpen())
        SetPalette(openPalette, false);
    else if (Input::AnyKeyPressed() && !minimap.entry.IsOpen() && !Social::ChatController::IsTyping())
        ReadShortcuts();
}

void BattleHud::UpdateMinimapDrag() {
    const bool reachable = Scene::HasFocus() && GameSession::IsAuthenticated() && !SettingsHud::BlocksGameplay() &&
                           !ModalPanelCoordinator::ShouldHidePersistentHud(Owner());
    if (Engine::IsMobile()) {
        // On a phone an open page, the coordinate entry or a palette lies over the minimap, so a
        // finger there must not pan it.
        const bool covered = mobilePage != MobilePage::None || minimap.entry.IsOpen() || openPalette != Palette::None;
        if (reachable && !covered)
            minimap.UpdateMobileMinimapDrag(Owner());
        else
            minimap.CancelMinimapDrag();
        return;
    }
    // The release of this frame is left for the GUI pass, where it pans one last time.
    const bool buttonUp = !Input::Held(MouseButton::Left) && !Input::Released(MouseButton::Left);
    if (minimap.IsDraggedByMouse() && (!reachable || buttonUp)) minimap.CancelMinimapDrag();
}

void BattleHud::ReadShortcuts() {
    auto* market = Owner().Get<MarketSystem>();
    // Every shortcut here needs the market component, including those that do not use it.
    if (!market) return;
    // One chain, so at most one action runs in a frame, the earlier branch winning. G with no Cebe
    // left does not end the chain; the later keys are still tried.
    if (Shortcuts::Pressed(GameAction::Repair))
        RequestNormalRepair();
    else if (Shortcuts::Pressed(Key::G) && market->Cebe() > 0)
        market->ToggleCebe();
    else if (Shortcuts::Pressed(Key::C))
        StartBoarding();
    else if (!useSailingLayout && Shortcuts::Pressed(Key::K))
        AnswerQuestPrompt();
    else if (const auto digit = PressedDigit())
        numberedQuickSlots.UseNumberedQuickSlot(*digit, *market);
}

void BattleHud::OnGui() {
    if (!GameSession::IsAuthenticated() || Quests::CaptainIntroVideo::BlocksInput()) return;
    const bool hidden = ModalPanelCoordinator::ShouldHidePersistentHud(Owner());
    if (Engine::IsMobile()) {
        if (!hidden && !SettingsHud::BlocksGameplay()) return DrawMobileHud();
        // Reached on a phone when the HUD is covered. The held button is released and the page
        // reset, so neither is still active when the HUD returns.
        ReleaseMobileCombatButton();
        mobilePage = MobilePage::None;
    } else if (!hidden) {
        ResponsiveHud::Apply();
        if (useSailingLayout)
            DrawSailingLayout();
        else
            DrawClassicLayout();
    }
}

void BattleHud::EaseBars() {
    // Unscaled time keeps the bars moving at the same speed when the game's clock is slowed or
    // paused.
    const float elapsed = Clock::UnscaledDeltaTime();
    // A step never passes its goal. A hull falling from 1 to 0.4 takes 0.6 / 1.8, or a third of a
    // second, to show it.
    if (const auto* health = Owner().Get<Damageable>())
        displayedHealth = Math::MoveTowards(displayedHealth, health->NormalizedHealth(), HealthEaseSpeed * elapsed);
    if (const auto* progression = Owner().Get<PlayerProgression>())
        displayedExperience =
            Math::MoveTowards(displayedExperience, DisplayedXpProgress(*progression), ExperienceEaseSpeed * elapsed);
}

float BattleHud::DisplayedXpProgress(const PlayerProgression& progression) {
    return progression.LevelProgress();
}

std::string BattleHud::ExperienceBarText(const PlayerProgression& progression) {
    const int experience = progression.Experience();
    // The maximum level is tested first, since it has no next level to compare with. Below it, 800
    // of 1000 reads "800/1000", and 1200 of 1000 reads "1200 XP • HİKÂYE".
    if (progression.IsMaximumLevel()) return fmt::format("{} XP", experience);
    // Only the story raises the level, however full the bar is.
    if (experience >= progression.ExperienceForNextLevel()) return fmt::format("{} XP • HİKÂYE", experience);
    return fmt::format("{}/{}", experience, progression.ExperienceForNextLevel());
}

// Grouped like the target's, so that the two hulls read alike.
std::string BattleHud::HealthFigures(const Damageable& health) {
    // Rounding up keeps a ship that is barely afloat from reading zero: 0.3 is shown as 1.
    return fmt::format("{} / {}", Text::Amount(Math::CeilToInt(health.CurrentHealth())),
                       Text::Amount(Math::CeilToInt(health.MaximumHealth())));
}

void BattleHud::RequestNormalRepair() {
    // In an online game the request goes through the local player's avatar; the ship's own repair
    // controller is used only when there is none.
    if (auto* avatar = Online::NetworkPlayerAvatar::Local())
        avatar->RequestNormalRepair();
    else if (auto* repair = Owner().Get<ShipRepairController>())
        repair->ToggleNormalRepair();
}

void BattleHud::StartBoarding() {
    Owner().Ensure<BoardingController>().TryStartBoarding();
}

void BattleHud::UseNavalActionSlot(int index) {
    // Attack and cease fire do nothing without a combat controller, and an index outside 0 to 4 is
    // ignored.
    auto* combat = Owner().Get<ShipCombatController>();
    if (index == 0 && combat)
        combat->StartAttack();
    else if (index == 1 && combat)
        combat->StopAttack();
    else if (index == 2)
        StartBoarding();
    else if (index == 3)
        TogglePalette(Palette::Ammunition);
    else if (index == 4)
        TogglePalette(Palette::Consumables);
}

SelectionPanel& BattleHud::EnsurePicker(Palette palette) {
    const bool ammunition = palette == Palette::Ammunition;
    Handle<SelectionPanel>& picker = ammunition ? ammoSelectionPanel : consumableSelectionPanel;
    // The subscription is made only together with a new picker. Repeating it on each call would
    // run OnPickerClosed several times for one closing.
    if (!picker) {
        if (ammunition)
            picker = &Scene::EnsureService<AmmoSelectionPanel>("AmmoPanelHost");
        else
            picker = &Scene::EnsureService<ConsumableSelectionPanel>("ConsumablePanelHost");
        picker->Closed.Subscribe(this, [this, palette] { OnPickerClosed(palette); });
    }
    // Bound on every call, so that a picker found again works with the market component the owner
    // has now.
    picker->Bind(Owner().Get<MarketSystem>());
    return *picker;
}

void BattleHud::OnPickerClosed(Palette palette) {
    // Only the closing of the palette still marked open counts. The press is noted if the left
    // button went down in this very frame, which tells a click outside from other ways of closing.
    if (openPalette != palette) return;
    openPalette = Palette::None;
    if (Input::Pressed(MouseButton::Left)) dismissedByPress = palette;
}

void BattleHud::SetPalette(Palette palette, bool open) {
    // Closing a palette that is not the open one changes nothing, so SetAmmoPalette(false) leaves
    // the consumables open.
    if (!open && openPalette != palette) return;
    // The state changes before the old picker is hidden. If hiding raises Closed, OnPickerClosed
    // finds another palette marked and does not take it for a dismissal by the player.
    const Palette previous = std::exchange(openPalette, open ? palette : Palette::None);
    if (previous == Palette::Ammunition && ammoSelectionPanel && openPalette != previous)
        ammoSelectionPanel->SetVisible(false);
    if (previous == Palette::Consumables && consumableSelectionPanel && openPalette != previous)
        consumableSelectionPanel->SetVisible(false);
    if (!open) return;
    if (palette == Palette::Consumables) fallbackPalettes.NoteOpened();
    EnsurePicker(palette).SetVisible(true);
}

// A press on the palette's own button is outside the picker and closes it; its release must not open it again.
void BattleHud::TogglePalette(Palette palette) {
    // With ammunition open, a press on its button closes the picker and notes Ammunition; the
    // release comes here, clears the note and does nothing. The next click finds None and opens
    // it. A note for the other palette is cleared too, but does not stop this one.
    if (std::exchange(dismissedByPress, Palette::None) != palette) SetPalette(palette, openPalette != palette);
}

bool BattleHud::CloseOwnPanels() {
    // Has to be read before anything is closed, or the result would be false every time.
    const bool anyOpen = minimap.entry.IsOpen() || openPalette != Palette::None || mobilePage != MobilePage::None;
    minimap.entry.Close();
    mobilePage = MobilePage::None;
    SetPalette(openPalette, false);
    return anyOpen;
}

bool BattleHud::CloseTransientPanels() {
    return quickSlotOwner && quickSlotOwner->CloseOwnPanels();
}

bool BattleHud::IsAmmoPaletteOpen() {
    return quickSlotOwner && quickSlotOwner->openPalette != Palette::None;
}

bool BattleHud::CoordinateEntryOpen() {
    return quickSlotOwner && quickSlotOwner->minimap.entry.IsOpen();
}

bool BattleHud::MobileOverlayOpen() {
    return Engine::IsMobile() && quickSlotOwner && quickSlotOwner->mobilePage != MobilePage::None;
}

bool BattleHud::TryAssignDraggedItem(std::string_view itemId, Vec2 screenPosition) {
    // The tests run in this order so that a missing HUD or a blank item gives false before the
    // slots are asked. The point is converted first, since the bar's frame is in HUD units.
    return quickSlotOwner && !Text::IsBlank(itemId) &&
           quickSlotOwner->numberedQuickSlots.Assign(itemId, QuickUseBarLayout::Frame(),
                                                     ResponsiveHud::ScreenToHud(screenPosition));
}

}
