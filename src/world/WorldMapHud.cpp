/*
 * Keeps the map window's state: whether it is open, which region is selected and how far the grid
 * is scrolled. While the window is available, each frame reads the shortcuts; while it is open,
 * the frame also follows a change of map, takes touches on mobile and eases scroll towards
 * targetScroll. Static calls reach the component through instance, while the open flag is shared
 * at file level.
 */
#include "world/WorldMapHud.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"
#include "world/rules/WorldMapLayout.h"

namespace Galeborne::World {

using Layout = WorldMapLayout;

namespace {

constexpr int Levels = WorldMapTopology::LevelCount;
constexpr float PanelMargin = 24;
/// Per second.
constexpr float ScrollSharpness = 18;
constexpr float ScrollSnap = 0.05f;
/// A finger that moves farther than this many panel units scrolls, and no longer taps.
constexpr float TapSlop = 8;

Handle<WorldMapHud> instance;
bool open = false;

bool IsAvailable() {
    return Online::GameSession::IsAuthenticated() && !MapWorldManager::IsPrivateMapId(MapWorldManager::CurrentMapId());
}

}

bool WorldMapHud::IsOpen() {
    return open;
}

void WorldMapHud::Toggle() {
    if (!Online::GameSession::IsAuthenticated()) return;
    // A private map makes the window unavailable, so a toggle there can close it but never open
    // it.
    if (open || !IsAvailable())
        CloseMap();
    else if (instance)
        instance->Open();
}

void WorldMapHud::CloseMap() {
    if (instance) instance->Close();
}

void WorldMapHud::Open() {
    if (!UI::ModalPanelCoordinator::MayOpenWindow()) return;
    UI::ModalPanelCoordinator::CloseOthers(FindPlayerShip(), this);
    open = true;
    openedAt = Clock::RealTime();
    FocusCurrent(true);
}

void WorldMapHud::Close() {
    open = false;
    // Gives up the hot control only if this drag still holds it; another control may have taken it
    // since.
    if (dragControl != 0 && Gui::HotControl() == dragControl) Gui::SetHotControl(0);
    dragControl = 0;
    touch.reset();
}

void WorldMapHud::FocusCurrent(bool immediate) {
    const MapWorldManager* manager = MapWorldManager::Instance();
    selected = manager ? manager->Current() : MapDefinition{};
    observedMap = MapWorldManager::CurrentMapId();
    targetScroll = Layout::FocusOffset(selected.Level, Levels);
    if (immediate) scroll = targetScroll;
}

GuiTransform WorldMapHud::PanelSpace() {
    const Vec2 hud(UI::ResponsiveHud::Width(), UI::ResponsiveHud::Height());
    const Vec2 panel(Layout::Width, Layout::Height);
    const Vec2 fit = (hud - PanelMargin) / panel;
    // The margin is taken once from each axis, which leaves 12 units on each side of a tight fit.
    // The panel is never enlarged, and the floor of 0.01 keeps the scale invertible for
    // HandleTouches.
    const float scale = Math::Clamp(std::min(fit.x, fit.y), 0.01f, 1);
    const Vec2 origin = (hud - panel * scale) / 2.0f;
    return GuiTransform::Placed(origin.x, origin.y, scale);
}

void WorldMapHud::OnCreate() {
    instance = this;
}

void WorldMapHud::OnDisable() {
    Close();
}

void WorldMapHud::OnFrame() {
    if (!IsAvailable()) {
        if (open) Close();
        return;
    }
    if (!Social::ChatController::IsTyping()) ReadKeys();
    if (!open) return;

    if (MapWorldManager::CurrentMapId() != observedMap) FocusCurrent(false);
    if (Engine::IsMobile()) HandleTouches();
    // The exponential keeps the easing independent of the frame rate: a frame of 1/60 second
    // covers 1 - exp(-0.3), about 26% of the gap.
    if (dragControl == 0)
        scroll = Math::Lerp(scroll, targetScroll, 1 - std::exp(-ScrollSharpness * Clock::UnscaledDeltaTime()));
    // The easing alone would only creep closer, so the last 0.05 is snapped.
    if (std::abs(scroll - targetScroll) <= ScrollSnap) scroll = targetScroll;
}

void WorldMapHud::ReadKeys() {
    if (UI::Shortcuts::TogglesWindow(UI::GameAction::WorldMap, open) &&
        (open || !UI::ModalPanelCoordinator::HasOtherOpen(FindPlayerShip(), this)))
        Toggle();
    if (open && UI::Shortcuts::TakeEscape()) Close();
}

void WorldMapHud::HandleTouches() {
    if (Input::Touches().empty()) touch.reset();

    const GuiTransform hudToPanel = PanelSpace().Inverse();
    for (const Touch& finger : Input::Touches()) {
        const Vec2 point = hudToPanel.Apply(UI::ResponsiveHud::ScreenToHud(finger.position));
        if (!touch && finger.phase == TouchPhase::Began && Layout::Viewport.Contains(point)) {
            touch = GridTouch{.finger = finger.finger, .start = point, .scrollStart = scroll};
            // Stops any easing under the finger, so the grid holds still for a tap.
            targetScroll = scroll;
        }
        if (!touch || touch->finger != finger.finger) continue;

        // Once set, dragged stays set, so a finger that returns to its start does not select.
        // Moving up by 30 from a scroll of 100 gives 130.
        touch->dragged |= glm::distance(point, touch->start) > TapSlop;
        if (touch->dragged) JumpTo(touch->scrollStart - (point.y - touch->start.y));
        if (finger.phase == TouchPhase::Ended && !touch->dragged && Layout::Viewport.Contains(point))
            SelectAt(point - Layout::Viewport.Position());
        if (finger.Lifted()) touch.reset();
    }
}

Rect WorldMapHud::CellOf(MapDefinition map) const {
    return Layout::Cell(map.Level, map.Column, Levels, WorldMapTopology::GridColumns).Moved(0, -scroll);
}

void WorldMapHud::SelectAt(Vec2 viewportPoint) {
    for (const MapDefinition& map : WorldMapTopology::Regions())
        if (CellOf(map).Contains(viewportPoint)) selected = map;
}

void WorldMapHud::ScrollBy(float amount) {
    targetScroll = Layout::ClampScroll(targetScroll + amount, Levels);
}

void WorldMapHud::JumpTo(float offset) {
    scroll = targetScroll = Layout::ClampScroll(offset, Levels);
}

}
