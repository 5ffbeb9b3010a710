/*
 * Paints the small chart and turns mouse or finger positions on it into camera pans.
 * DrawCompactMinimap lays down the skin, the chart and the buttons in the frame's own space, then
 * either the caption or the open coordinate entry, and last a footnote below the frame. Mouse
 * drags are handled within that call, while finger drags arrive through UpdateMobileMinimapDrag,
 * which reads the touches itself. Both end in PanTo, and CancelMinimapDrag drops either kind.
 */
#include "ui/hud/CompactMinimap.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "social/GroupPanelHud.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/MobileHudLayout.h"
#include "ui/hud/RadarPlot.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Widgets.h"
#include "world/ClickToMoveShip.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldManager.h"
#include "world/WorldMapHud.h"
#include "world/rules/MapCoordinates.h"

namespace Galeborne::UI {
namespace {

using namespace World;

constexpr Color GridColor{0.58f, 0.78f, 0.86f, 0.18f};
constexpr Color HoverColor{1, 0.8f, 0.35f, 0.18f};
constexpr float MobileRadarScanSeconds = 0.5f;

struct Buttons {
    Rect party, worldMap, coordinates;
};

/// The party's button, by what the skin shows there.
constexpr Rect Skull{138, 8, 36, 36};
constexpr Buttons DesktopButtons{Skull, {138, 52, 36, 36}, {140, 96, 32, 32}};
// The touch areas are larger than the desktop ones and stack without gaps: y 10 to 50, 50 to 90
// and 90 to 130.
constexpr Buttons MobileButtons{{134, 10, 44, 40}, {134, 50, 44, 40}, {134, 90, 44, 40}};

/// `point` is in the frame's space.
Vec3 WorldUnder(Vec2 point, const Entity& ship) {
    constexpr Rect Map = CompactMinimap::MinimapViewport;
    // Clamping holds a drag that has left the square at the map's edge. The vertical share is
    // flipped because GUI y grows downwards: the corner (18, 18) has share (0, 0) and becomes
    // normalized (0, 1).
    const Vec2 share = glm::clamp((point - Map.Position()) / Map.Size(), 0.f, 1.f);
    return MapCoordinates::NormalizedToWorld(share.x, 1 - share.y, ship.Position().y);
}

void PanTo(Vec2 point, const Entity& ship) {
    if (auto* camera = IsometricCameraController::OnMainCamera()) camera->PanToWorldPoint(WorldUnder(point, ship));
}

std::string PlaceName(Vec3 position) {
    return MapWorldManager::CurrentMapLabel() + " · " + MapCoordinates::CompactFormat(position);
}

void DrawCaption(const Entity& ship) {
    constexpr const GuiStyle& Style = CoordinateEntry::CaptionStyle;
    const auto* helm = ship.Get<ClickToMoveShip>();
    // Without a destination one tall label holds the place; with one, two lower labels share the
    // same strip.
    if (!helm || !helm->HasDestination())
        return LocalizedGUI::Label({22, 140, 108, 30}, PlaceName(ship.Position()), Style);
    LocalizedGUI::Label({22, 141, 108, 16}, PlaceName(ship.Position()), Style);
    LocalizedGUI::Label({22, 154, 108, 16}, "HEDEF " + MapCoordinates::CompactFormat(helm->Destination()), Style);
}

/// Under the frame, over whatever lies there: sea, foam or sand.
void DrawFootnote(const Rect& rect, std::string_view text) {
    // Translated before fitting, since the style and the plate's width must suit the words that
    // are really drawn. The plate hugs short text and stops at the rect's width for long text.
    const std::string translated = GameLocalization::Translate(text);
    const GuiStyle style = LocalizedGUI::Fit(rect, translated, CoordinateEntry::CaptionStyle);
    const float width = std::min(Gui::Measure(translated, style).x, rect.width);
    Widgets::NoticePlate(Rect::Centered(rect.Center(), width, rect.height - 4), 2);
    HudDrawing::ShadowedText(rect, translated, style);
}

}

Rect CompactMinimap::DesktopFrame() {
    return {Vec2(ResponsiveHud::Width() - 202, 18), FrameSize};
}

void CompactMinimap::DrawCompactMinimap(const Rect& frame, Entity& ship, bool mobile) {
    std::optional<Vec3> underCursor;
    {
        const GuiGroup group(frame);
        HudDrawing::Icon({Vec2(0), FrameSize}, HudArt::Get().minimapSkin);
        if (Gui::IsPainting()) DrawChart(ship, mobile);
        if (!mobile) HandleMouse(ship);
        // Read inside the group, where the pointer is in the frame's space, as WorldUnder needs.
        // The result is kept for the footnote, which lies below the frame and so is drawn after
        // the group has ended.
        if (!mobile && Gui::IsOver(MinimapViewport)) underCursor = WorldUnder(Gui::Pointer(), ship);
        DrawButtons(ship, mobile);
        if (entry.IsOpen())
            entry.Draw(ship, mobile);
        else
            DrawCaption(ship);
    }
    // A refused cell takes precedence over the cursor's position, as both use the same place.
    if (!entry.Error().empty())
        DrawFootnote(frame.Sub(-56, frame.height, 240, 22), entry.Error());
    else if (underCursor)
        DrawFootnote(frame.Sub(-8, frame.height, 176, 20), "İMLEÇ  " + PlaceName(*underCursor));
}

// Desktop searches the scene at each call. Mobile searches at most every half second of unscaled
// time and in between answers from its stored handles, so a new ship can take that long to appear
// on the chart.
std::vector<Combat::Damageable*> CompactMinimap::RadarShips(bool mobile) {
    if (!mobile) return Scene::All<Combat::Damageable>();
    if (Clock::UnscaledTime() >= nextMobileRadarScan) {
        nextMobileRadarScan = Clock::UnscaledTime() + MobileRadarScanSeconds;
        const auto found = Scene::All<Combat::Damageable>();
        mobileRadarShips.assign(found.begin(), found.end());
    }
    // Runs at every mobile call, not just after a scan: a ship may vanish between scans, and its
    // empty handle must not reach the plot as a pointer.
    std::erase_if(mobileRadarShips, [](const auto& known) { return !known; });
    return {mobileRadarShips.begin(), mobileRadarShips.end()};
}

void CompactMinimap::DrawChart(const Entity& ship, bool mobile) {
    const GuiGroup group(MinimapViewport);
    // The group has moved the origin to the viewport's corner, so the plot starts at zero. Later
    // layers cover earlier ones, with the grid at the bottom.
    const RadarPlot plot({Vec2(0), MinimapViewport.Size()}, ship);
    plot.DrawCoordinateGrid(GridColor);
    plot.DrawRadarShips(RadarShips(mobile));
    plot.DrawCourseMarker();
    plot.DrawCameraViewport();
}

void CompactMinimap::DrawButtons(const Entity& ship, bool mobile) {
    const Buttons& buttons = mobile ? MobileButtons : DesktopButtons;
    if (LocalizedGUI::InvisibleButton(buttons.party, "Grup kur / Grubum")) {
        entry.Close();
        Social::GroupPanelHud::Toggle();
    }
    if (LocalizedGUI::InvisibleButton(buttons.worldMap, "Dünya haritası")) {
        entry.Close();
        WorldMapHud::Toggle();
    }
    if (!mobile && Gui::IsOver(buttons.coordinates)) Gui::Fill(buttons.coordinates, HoverColor, 16);
    if (LocalizedGUI::InvisibleButton(buttons.coordinates, entry.IsOpen() ? "" : "Koordinata git"))
        entry.Toggle(ship.Position());
}

// A press in the viewport claims the hot control but does not pan yet; drag events then pan, and
// the release ends it. If another control has become hot meanwhile, the drag is dropped before the
// event is looked at.
void CompactMinimap::HandleMouse(const Entity& ship) {
    const ControlId id = Gui::NewControl("Galeborne.MinimapDrag");
    const GuiEvent& event = Gui::Event();
    if (IsDraggedByMouse() && Gui::HotControl() != id) CancelMinimapDrag();
    if (event.button != MouseButton::Left) return;

    if (Gui::PressedIn(MinimapViewport) && Gui::HotControl() == 0) {
        minimapDragControl = id;
        Gui::SetHotControl(id);
    } else if (IsDraggedByMouse() && event.type == GuiEventType::MouseDrag) {
        PanTo(Gui::Pointer(), ship);
        Gui::UseEvent();
    } else if (IsDraggedByMouse() && event.type == GuiEventType::MouseUp) {
        // This makes a plain click pan too. A release outside the square leaves the camera where
        // the last drag event put it.
        if (Gui::IsOver(MinimapViewport)) PanTo(Gui::Pointer(), ship);
        CancelMinimapDrag();
        Gui::UseEvent();
    }
}

// A finger is adopted only if it began inside the viewport, and is then followed even outside it.
// The return skips the reset at the end, so the finger is forgotten once it is lifted or no longer
// listed.
void CompactMinimap::UpdateMobileMinimapDrag(const Entity& ship) {
    const MobileHudLayout layout;
    for (const Touch& touch : Input::Touches()) {
        const Vec2 point = (layout.FromScreen(touch.position) - layout.MobileMinimap().Position()) /
                           MobileHudLayout::MobileMinimapScale;
        if (mobileMinimapFinger < 0 && touch.phase == TouchPhase::Began && MinimapViewport.Contains(point))
            mobileMinimapFinger = touch.finger;
        if (touch.finger != mobileMinimapFinger || touch.Lifted()) continue;
        if (touch.phase != TouchPhase::Held) PanTo(point, ship);
        return;
    }
    mobileMinimapFinger = -1;
}

void CompactMinimap::CancelMinimapDrag() {
    // The hot control is released only if it is still this drag's, so that another control's hold
    // is left alone.
    if (minimapDragControl != 0 && Gui::HotControl() == minimapDragControl) Gui::SetHotControl(0);
    minimapDragControl = 0;
    mobileMinimapFinger = -1;
}

}
