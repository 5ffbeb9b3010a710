/*
 * Decides whether the pointer or the keyboard belongs to the interface, and supplies the
 * rectangles that the sailing layout draws into, so that what is seen and what takes the pointer
 * agree. BlocksWorldInput builds on BlocksTargeting, which goes from blockers of the whole screen,
 * through open windows, to single areas, and splits there into a phone and a desktop branch. The
 * static tests reach the current HUD through quickSlotOwner, which may be empty, so each use of it
 * is guarded. Pointer positions are in HUD units except where the phone branch converts a raw
 * touch point.
 */
#include "ui/hud/BattleHud.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "online/backend/GameSession.h"
#include "presentation/DeveloperTestHud.h"
#include "quests/CaptainIntroVideo.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/NewCaptainTutorial.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "social/GroupPanelHud.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/hud/TargetSelectionPanel.h"
#include "ui/panels/CrewHud.h"
#include "ui/panels/MarketLauncherMotion.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/panels/WealthHud.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::UI {
namespace {

using namespace Quests;
using Social::ChatController;
using Social::GroupPanelHud;

bool ScreenIsTaken() {
    return DailyLoginRewardsHud::BlocksInput() || CaptainIntroVideo::BlocksInput();
}

constexpr float TopBandHeight = 250;

/// Where panels come and go.
bool InUpperCorner(Vec2 pointer) {
    // With a HUD 1280 units wide this holds x from 0 up to 320 and x above 1040, both only for y
    // below 250.
    return pointer.y < TopBandHeight &&
           ((pointer.x >= 0 && pointer.x < 320) || pointer.x > ResponsiveHud::Width() - 240);
}

/// Where banners come and go.
bool InTopMiddle(Vec2 pointer) {
    // The band reaches 175 units to each side of the centre: on a width of 1280, x between 465 and
    // 815.
    return pointer.y < TopBandHeight && std::abs(pointer.x - ResponsiveHud::Width() / 2) < 175;
}

bool OnMarketLauncher(Vec2 pointer) {
    const float width = ResponsiveHud::Width();
    // The two launcher buttons count only while the top navigation is not visible; otherwise their
    // rectangles must not hold back clicks.
    return !TopNavigationHud::IsVisible() && (MarketLauncherMotion::LauncherRect(width, 0).Contains(pointer) ||
                                              MarketLauncherMotion::LauncherRect(width, 1).Contains(pointer));
}

}

std::optional<Rect> BattleHud::MinimapArea() {
    const BattleHud* hud = quickSlotOwner;
    if (!hud || Engine::IsMobile() || ModalPanelCoordinator::ShouldHidePersistentHud(hud->Owner())) return std::nullopt;
    if (hud->useSailingLayout) return CompactMinimap::DesktopFrame();
    // The classic chart has its caption under it.
    const Rect chart = ClassicChart();
    return chart.Sub(0, 0, chart.width, 224);
}

Rect BattleHud::ZoomPanel() {
    return {ResponsiveHud::Width() - 78, ResponsiveHud::Height() - 184, 64, 160};
}

Rect BattleHud::CompactGroupRect() {
    const Rect left{22, 260, 300, GroupPanelHud::CompactRosterHeight()};
    // When the chat window overlaps the left place, the roster moves to the right edge and keeps
    // its size: 300 wide from width - 318 leaves a margin of 18.
    return ChatController::OverlapsWindow(left) ? Rect(Vec2(ResponsiveHud::Width() - 318, 206), left.Size()) : left;
}

// The classic layout has its fragment panel in the target's usual place.
Rect BattleHud::TargetPanel() const {
    return TargetSelectionPanel::PanelRect.Moved(0, useSailingLayout ? 0 : 46);
}

bool BattleHud::BlocksCombatKeyboard() {
    return ScreenIsTaken() || CoordinateEntryOpen() || ChatController::IsTyping() || IsAmmoPaletteOpen() ||
           MobileOverlayOpen() || Gui::IsEditingText();
}

bool BattleHud::BlocksWorldInput() {
    // On a phone this equals BlocksTargeting; on a desktop it also withholds the top middle, so a
    // click there can select a target but does not act on the world.
    return BlocksTargeting() || (!Engine::IsMobile() && InTopMiddle(ResponsiveHud::MousePosition()));
}

bool BattleHud::BlocksTargeting() {
    // Without a session the answer is true before the HUD or the pointer is looked at.
    if (ScreenIsTaken() || !Online::GameSession::IsAuthenticated()) return true;

    const Vec2 pointer = ResponsiveHud::MousePosition();
    const BattleHud* hud = quickSlotOwner;
    if (ModalPanelCoordinator::HasOtherOpen(hud ? &hud->Owner() : nullptr) || CrewHud::IsOpen() ||
        IsAmmoPaletteOpen() || ChatController::IsTyping() || ChatController::BlocksPointer(pointer))
        return true;
    if (const auto* wealth = hud ? hud->Owner().Get<WealthHud>() : nullptr; wealth && wealth->RunBoxContains(pointer))
        return true;

    // While text is edited on a phone, the on-screen keys cover the sea.
    if (Engine::IsMobile()) return Gui::IsEditingText() || (hud && hud->BlocksMobilePointer());
    // Reached on a desktop only. The widgets are tested even when no HUD exists, while the ship's
    // panels need one for its components.
    return CoordinateEntryOpen() || Presentation::DeveloperTestHud::IsOpen() || DesktopWidgetsHold(pointer) ||
           (hud && hud->ShipPanelsHold(pointer));
}

bool BattleHud::DesktopWidgetsHold(Vec2 pointer) {
    return InUpperCorner(pointer) || TopNavigationHud::BlocksPointer() || ZoomPanel().Contains(pointer) ||
           CompactMinimap::DesktopFrame().Contains(pointer) || QuickUseBarLayout::Frame().Contains(pointer) ||
           (GroupPanelHud::ShowsCompactRoster() && CompactGroupRect().Contains(pointer)) || OnMarketLauncher(pointer);
}

bool BattleHud::ShipPanelsHold(Vec2 pointer) const {
    const auto* combat = Owner().Get<Combat::ShipCombatController>();
    const auto* quests = Owner().Get<QuestManager>();
    const auto* tutorial = Owner().Get<NewCaptainTutorial>();
    // A panel holds the pointer only while it has something to show: without a target or a pinned
    // quest, its rectangle stays open to the sea.
    return (combat && combat->CurrentTarget() && TargetPanel().Contains(pointer)) ||
           (quests && quests->IsPinned() && PinnedQuestCard().Contains(pointer)) ||
           (tutorial && tutorial->BlocksPointer(pointer));
}

bool BattleHud::BlocksMobilePointer() const {
    // An inactive or hidden HUD holds nothing. This test comes first, so a leftover page or drag
    // state cannot block the pointer then.
    if (!IsActive() || ModalPanelCoordinator::ShouldHidePersistentHud(Owner())) return false;
    if (mobilePage != MobilePage::None || minimap.entry.IsOpen() || minimap.IsDraggedByFinger() ||
        mobileCombatHotControl != 0)
        return true;

    // The first touch wins over the pointer. The point is still in screen units here, because the
    // tutorial and the mobile layout each need their own conversion of it.
    const Vec2 point = Input::Touches().empty() ? Input::Pointer() : Input::Touches().front().position;
    const auto* tutorial = Owner().Get<NewCaptainTutorial>();
    if (tutorial && tutorial->BlocksMobilePointer(ResponsiveHud::ScreenToHud(point))) return true;
    const MobileHudLayout layout;
    return layout.HoldsPointer(layout.FromScreen(point));
}

}
