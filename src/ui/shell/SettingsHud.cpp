/*
 * Runs the captain menu as a small state machine. The static open and logoutActive say whether the
 * menu or the exit countdown holds the screen, and page picks what the open menu draws.
 * OnLateFrame takes Escape and watches a running countdown, and OnGui draws from the same state.
 * BeginLogout starts the countdown; CancelLogout ends it by reopening the menu with a reason,
 * CompleteLogout by saving the settings and then quitting or ending the session. WaitForKey keeps
 * the pending key capture in step with the flag in Shortcuts.
 */
#include "ui/shell/SettingsHud.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/gui/Gui.h"
#include "online/backend/GameSession.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/DailyLoginRewardsHud.h"
#include "social/ChatController.h"
#include "social/FleetController.h"
#include "social/GroupPanelHud.h"
#include "ui/hud/BattleHud.h"
#include "ui/panels/BonusStatusHud.h"
#include "ui/panels/CaptainLogHud.h"
#include "ui/panels/SkillsHud.h"
#include "ui/panels/SpyHud.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/ClickToMoveShip.h"

namespace Galeborne::UI {
namespace {

using Online::GameSession;

/// How far the ship may drift during the countdown.
constexpr float LogoutDrift = 0.15f;
/// The server's health arrives as a fraction, which wobbles by less than this.
constexpr float HealthTolerance = 0.01f;
constexpr std::string_view CancelledByDamage = "Hasar aldığın için çıkış iptal edildi.";

bool MenuIsAvailable() {
    return GameSession::IsAuthenticated() && !Quests::CaptainIntroVideo::BlocksInput();
}

// Does nothing when the ship lacks the window's component; the menu entry then merely closes the
// menu.
template <class Window, class... Args>
void OpenWindow(Entity& ship, Args... args) {
    if (auto* window = ship.Get<Window>()) window->Open(args...);
}

}

bool SettingsHud::BlocksGameplay() {
    // Without an owner the coordinator leaves out the fleet's window, beside which the captain can sail on.
    return BlocksPanelSwitch() || Quests::DailyLoginRewardsHud::BlocksInput() ||
           ModalPanelCoordinator::HasOtherOpen(nullptr);
}

void SettingsHud::OpenCaptainMenu() {
    OpenOn(Page::Dropdown);
}
void SettingsHud::OpenShipProfile() {
    OpenOn(Page::Profile);
}
void SettingsHud::OpenSettingsPage() {
    OpenOn(Page::Settings);
}

// Drops a pending key capture, so that the page does not open with the shortcuts still switched
// off. A running countdown is left alone and still comes first in OnGui.
void SettingsHud::OpenOn(Page newPage) {
    ModalPanelCoordinator::CloseOthers(Owner());
    WaitForKey(std::nullopt);
    open = true;
    page = newPage;
}

// The menu opens first, so that when BeginLogout refuses during PvP combat it stays open with the
// refusal in status. Otherwise BeginLogout closes it again for the countdown.
void SettingsHud::RequestSafeExit() {
    OpenCaptainMenu();
    BeginLogout(true);
}

void SettingsHud::CloseForNavigation() {
    open = false;
    page = Page::Dropdown;
    WaitForKey(std::nullopt);
}

void SettingsHud::OnCreate() {
    Owner().Ensure<TopNavigationHud>();
    health = Owner().Get<Combat::Damageable>();
    // The handler stays subscribed outside a countdown too; CancelLogout ignores the event when
    // none is running.
    if (health) health->Damaged.Subscribe(this, [this](auto&, float) { CancelLogout(CancelledByDamage); });
    if (auto* combat = Owner().Get<Combat::ShipCombatController>())
        combat->Fired.Subscribe(this, [this] { CancelLogout("Saldırı yapıldığı için çıkış iptal edildi."); });
    GameSession::SignedOut.Subscribe(this, &SettingsHud::OnSignedOut);
}

// In the late frame, so that every window and dialog has had its turn at Escape.
void SettingsHud::OnLateFrame() {
    // SetIsOpen can close the menu without ending a capture. The flag in Shortcuts would then stay
    // set and Allowed would refuse every key, so this runs even while the menu is unavailable.
    if (!open && waitingFor) WaitForKey(std::nullopt);
    if (!MenuIsAvailable()) return;
    // TakeEscape uses up the press, so the chat has to be asked first. Escape also comes before
    // WatchLogout, so it can still cancel a countdown that runs out in this very frame.
    if (!Social::ChatController::IsTyping() && Shortcuts::TakeEscape()) HandleEscape();
    if (logoutActive) WatchLogout();
}

void SettingsHud::OnGui() {
    if (!BlocksPanelSwitch() || !MenuIsAvailable()) return;
    ResponsiveHud::Apply();
    // Tested before page, which keeps its last value while the countdown runs.
    if (logoutActive)
        DrawCountdown();
    else if (page == Page::Profile)
        DrawProfilePageV2();
    else if (page == Page::Settings)
        DrawSettingsPage();
    else
        DrawCaptainDropdown();
}

// Both flags are static and outlive the component; left set, they would keep BlocksGameplay true.
// CancelLogout would not serve here, because it reopens the menu.
void SettingsHud::OnDisable() {
    logoutActive = false;
    CloseForNavigation();
}

void SettingsHud::OnSignedOut() {
    // Has to precede CloseForNavigation, which resets page and with it the sign that unapplied
    // settings may need discarding.
    if (page == Page::Settings) GameSettings::Load();
    logoutActive = false;
    status.clear();
    CloseForNavigation();
    ModalPanelCoordinator::CloseOthers(Owner());
}

// One press undoes one layer: the countdown, then a key capture, the menu, the battle panels and
// the other windows. With none of these left, it opens the menu.
void SettingsHud::HandleEscape() {
    if (logoutActive) return CancelLogout(ExitCancelled);
    if (waitingFor) return WaitForKey(std::nullopt);
    if (open) {
        if (page == Page::Settings) GameSettings::Load();
        return CloseForNavigation();
    }
    if (BattleHud::CloseTransientPanels()) return;
    if (ModalPanelCoordinator::HasOtherOpen(Owner())) return ModalPanelCoordinator::CloseOthers(Owner());
    open = true;
    page = Page::Dropdown;
}

void SettingsHud::HandleEscGridAction(Link link) {
    // Settings stays inside the menu, and SafeExit needs it open in case BeginLogout refuses. The
    // other links close it before their window opens.
    if (link != Link::Settings && link != Link::SafeExit) open = false;
    switch (link) {
    case Link::Fleet:
        if (auto* fleet = Owner().Get<Social::FleetController>()) fleet->OpenPanel();
        break;
    case Link::Logbook: OpenWindow<CaptainLogHud>(Owner()); break;
    case Link::Spy: OpenWindow<SpyHud>(Owner()); break;
    case Link::Skills: OpenWindow<SkillsHud>(Owner()); break;
    case Link::Bonuses: OpenWindow<BonusStatusHud>(Owner()); break;
    case Link::Party: Social::GroupPanelHud::Open(); break;
    case Link::LoginRewards: OpenWindow<Quests::DailyLoginRewardsHud>(Owner(), true); break;
    case Link::Settings: page = Page::Settings; break;
    case Link::SafeExit: BeginLogout(true); break;
    }
}

void SettingsHud::WaitForKey(std::optional<GameAction> action) {
    waitingFor = action;
    Shortcuts::SetCapturingKey(action.has_value());
}

void SettingsHud::BeginLogout(bool quit) {
    // Refuses before any countdown state changes. The seconds are rounded up, so 4.2 left reads as
    // 5 and a fraction of a second as 1, not 0.
    if (const auto* pvp = Owner().Get<Online::MultiplayerSnapshotController>(); pvp && pvp->IsInPvpCombat()) {
        status = fmt::format("PvP savaşındasın. {} sn sonra tekrar dene.", Math::CeilToInt(pvp->PvpCombatRemaining()));
        return;
    }
    // Set before the check for a dead ship, since CompleteLogout reads it to choose between
    // quitting and signing out.
    quitAfter = quit;
    if (health && health->IsDead()) return CompleteLogout();

    logoutActive = true;
    // Unscaled, so that the time scale cannot stretch or stop the countdown: begun at 50, it
    // completes in the first late frame at 60 or later.
    logoutEnds = Clock::UnscaledTime() + LogoutSeconds;
    logoutStart = Owner().Position();
    lastHealth = health ? health->CurrentHealth() : 0;
    open = false;
    status.clear();
    // A ship still under way would pass LogoutDrift and cancel its own countdown.
    if (auto* helm = Owner().Get<World::ClickToMoveShip>()) helm->HeaveTo();
}

void SettingsHud::WatchLogout() {
    // Health that the server sends raises no event, so it is watched here.
    const float healthNow = health ? health->CurrentHealth() : 0;
    // The exchange stores this frame's health as the next frame's baseline, so a repair just
    // raises the baseline. From 100, a reading of 99.995 passes as wobble, while 99.5 counts as a
    // hit.
    const bool hurt = healthNow < std::exchange(lastHealth, healthNow) - HealthTolerance;
    // Measured from where the countdown began, not from the last frame, so slow drift adds up.
    // Both reasons to cancel are tested before the time, so a hit in the last frame still counts.
    if (glm::distance(Owner().Position(), logoutStart) > LogoutDrift)
        CancelLogout("Hareket edildiği için çıkış iptal edildi.");
    else if (hurt)
        CancelLogout(CancelledByDamage);
    else if (Clock::UnscaledTime() >= logoutEnds)
        CompleteLogout();
}

void SettingsHud::CancelLogout(std::string_view reason) {
    // The first reason wins: a second one in the same frame finds the flag cleared and leaves
    // status alone.
    if (!std::exchange(logoutActive, false)) return;
    status = reason;
    open = true;
}

void SettingsHud::CompleteLogout() {
    logoutActive = false;
    GameSettings::Save();
    if (quitAfter) return Engine::Quit();
    GameSession::End();
    // Stops scaled time once the session has ended; whatever runs on unscaled time goes on.
    Clock::SetTimeScale(0);
}

}
