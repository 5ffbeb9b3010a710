/*
 * Turns world positions into points of a square map and draws land, ships, the course and the
 * camera's view there. Classify decides whether a target may be shown and with which blip, and
 * DrawRadarShips asks it about each target in turn. What is drawn later covers what came before,
 * so land goes first, then the blips, then the captain's own blip again and the group's ping on
 * top.
 */
#include "ui/hud/RadarPlot.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"
#include "social/FleetSession.h"
#include "social/GroupMapPing.h"
#include "social/PlayerGroup.h"
#include "ui/hud/HudStyle.h"
#include "ui/shell/LocalizedGUI.h"
#include "world/ClickToMoveShip.h"
#include "world/FleetIslandWorld.h"
#include "world/FleetTowerTarget.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"
#include "world/NpcVisibilityController.h"
#include "world/rules/MapCoordinates.h"
#include "world/rules/MapExtent.h"
#include "world/rules/SightRangeSystem.h"

namespace Galeborne::UI {
namespace {

using namespace World;
using Online::NetworkPlayerAvatar;

constexpr RadarBlip OwnShip{{0.1f, 1, 0.25f, 1}};
constexpr RadarBlip Ally{{0.12f, 0.55f, 1, 1}};
constexpr RadarBlip Stranger{{1, 0.12f, 0.08f, 1}};
constexpr RadarBlip Pirate{{1, 0.55f, 0.08f, 1}};
constexpr RadarBlip Elite{{1, 0.88f, 0.12f, 1}, 9};
constexpr RadarBlip Admiral{{0.82f, 0.22f, 1, 1}, 11};

constexpr Color Land{0.1f, 0.13f, 0.11f, 0.92f};
constexpr Color LandShadow{0, 0, 0, 0.22f};
constexpr Color Course{1, 0.76f, 0.22f, 0.95f};
constexpr float MarkerMargin = 6;
constexpr float SmallestIsland = 5;
constexpr int GridCells = 6;

// Positions beyond the map are held at its border. The share is flipped vertically because GUI
// coordinates grow downwards: a share of (0.25, 0.75) in a square of 200 at the origin lands at
// (50, 50).
Vec2 PointIn(const Rect& square, Vec3 world) {
    const Vec2 share = glm::clamp(MapCoordinates::WorldToNormalized(world), 0.f, 1.f);
    return square.Position() + square.Size() * Vec2(share.x, 1 - share.y);
}

bool IsAlly(const NetworkPlayerAvatar& captain) {
    using namespace Social;
    // Blank tags are ruled out first, so two captains without a fleet do not pass for fleet mates.
    // Membership of the group is enough by itself.
    const bool fleetMate = FleetSession::HasFleet() && !Text::IsBlank(captain.FleetTag()) &&
                           Text::EqualsIgnoreCase(captain.FleetTag(), FleetSession::LocalTag());
    return fleetMate || PlayerGroup::IsMember(captain.PlayerId());
}

RadarBlip BlipOf(NpcArchetype archetype) {
    if (archetype == NpcArchetype::Admiral) return Admiral;
    return archetype == NpcArchetype::Elite ? Elite : Pirate;
}

std::optional<RadarBlip> ShownIf(bool visible, const RadarBlip& blip) {
    return visible ? std::optional(blip) : std::nullopt;
}

}

// The order of the tests matters. A dead target is dropped first, the captain's own ship included.
// The own ship is recognised next, because the test for network captains below leaves the local
// one out.
std::optional<RadarBlip> RadarPlot::Classify(const Combat::Damageable& subject, const Entity& ship) {
    const Entity& other = subject.Owner();
    if (subject.IsDead()) return std::nullopt;
    if (&other == &ship) return OwnShip;

    const std::string mapId = MapWorldManager::CurrentMapId();
    const bool inSight = SightRangeSystem::IsWithinSight(&ship, &other);
    if (const auto* captain = other.Get<NetworkPlayerAvatar>()) {
        if (captain == NetworkPlayerAvatar::Local() || captain->MapId() != mapId) return std::nullopt;
        // An ally on the same map is shown at any distance, a stranger only within sight.
        return IsAlly(*captain) ? Ally : ShownIf(inSight, Stranger);
    }
    if (const auto* pirate = other.Get<Online::NetworkNpcAvatar>())
        return ShownIf(inSight && pirate->MapId() == mapId, Pirate);
    // Towers and the NPCs below have visibility rules of their own and do not use inSight.
    if (const auto* tower = other.Get<FleetTowerTarget>())
        return ShownIf(tower->IsVisibleOnRadar(ship.Position(), mapId), Stranger);
    if (const auto* npc = other.Get<NpcShipController>())
        return ShownIf(NpcVisibilityController::IsVisibleOnRadar(npc, ship.Position()), BlipOf(npc->Archetype()));
    return Stranger;
}

Vec2 RadarPlot::MarkerPoint(Vec3 world) const {
    return PointIn(map.Inset(MarkerMargin), world);
}

// The world runs from -HalfSize to HalfSize, hence the factor 2. The same inset as in MarkerPoint
// is used, so that the sizes of islands and the distances between them agree: a map 212 wide
// leaves 200 for the whole world.
float RadarPlot::MarkerUnitsPerWorldUnit() const {
    return map.Inset(MarkerMargin).width / (2 * MapExtent::HalfSize);
}

void RadarPlot::DrawCoordinateGrid(Color color) const {
    // Starts at 1 and stops before GridCells, as the border needs no line: a map 180 wide gets
    // lines at 30, 60, 90, 120 and 150. One offset serves both directions, which relies on the map
    // being square.
    for (int line = 1; line < GridCells; ++line) {
        const float offset = map.width * static_cast<float>(line) / GridCells;
        Gui::Fill(map.Sub(offset, 0, 1, map.height), color);
        Gui::Fill(map.Sub(0, offset, map.width, 1), color);
    }
}

void RadarPlot::DrawIslands() const {
    const std::string mapId = MapWorldManager::CurrentMapId();
    const float scale = MarkerUnitsPerWorldUnit();
    // Centres are flat, with their y standing for the world's z. Each side is held to at least
    // SmallestIsland, so a small island does not shrink out of sight.
    const auto around = [this](Vec2 center, float width, float depth) {
        return Rect::Centered(MarkerPoint({center.x, 0, center.y}), std::max(width, SmallestIsland),
                              std::max(depth, SmallestIsland));
    };

    if (FleetIslandWorld::HasIsland(mapId)) {
        const float side = FleetIslandWorld::WorldGridSpan * scale;
        Gui::Picture(around(FleetIslandWorld::CenterForMap(mapId), side, side), FleetIslandWorld::MinimapSilhouette(),
                     {.tint = Land});
    }
    for (const IslandDefinition& island : IslandWorldSystem::ForMap(mapId)) {
        const Rect outline = around(island.Position, island.Width * scale, island.Depth * scale);
        const TexturePtr& silhouette = IslandWorldSystem::MinimapSilhouette();
        // The shadow is the same silhouette moved one unit right and down, and has to be drawn
        // before the land that covers it.
        Gui::Picture(outline.Moved(1, 1), silhouette, {.tint = LandShadow, .fit = PictureFit::Fit});
        Gui::Picture(outline, silhouette, {.tint = Land, .fit = PictureFit::Fit});
    }
}

void RadarPlot::DrawRadarShips(std::span<Combat::Damageable* const> ships) const {
    DrawIslands();
    // A null entry is skipped like a target that Classify hides. The ship's own Damageable may be
    // missing too, which is why the extra call below can pass its result straight in.
    const auto plot = [this](const Combat::Damageable* subject) {
        if (const auto blip = subject ? Classify(*subject, ship) : std::nullopt)
            Gui::Fill({MarkerPoint(subject->Owner().Position()) - Vec2(3), Vec2(blip->size)}, blip->color);
    };
    std::ranges::for_each(ships, plot);
    // Once more, so that no other blip hides the captain's own.
    plot(ship.Get<Combat::Damageable>());

    if (!Social::GroupMapPing::IsActive()) return;
    // Makes the ping swell and shrink between 12 and 20 units. At time 0 the side is 20 - 8 = 12,
    // at 0.5 it is 20 - 4 = 16, at 1 it is 20, and at 2 it is back to 12. Unscaled time keeps it
    // moving whatever the game's time scale.
    const float side = 20 - std::abs(Math::Repeat(Clock::UnscaledTime() * 8, 16) - 8);
    Gui::Box(Rect::Centered(MarkerPoint(Social::GroupMapPing::Position) + Vec2(3), side, side), "!",
             Skin::Box.Padded(0).Aligned(Align::Center));
}

void RadarPlot::DrawLegend(const Rect& frame) {
    LocalizedGUI::Label(frame.Sub(5, frame.height - LegendHeight, frame.width - 10, 16), "NPC   ◆ ELİT   ★ ADMİRAL",
                        HudStyle::Compact.Padded(0));
}

// A cross of two thin bars marks the destination, held at the border by MarkerPoint if it lies
// beyond the map.
void RadarPlot::DrawCourseMarker() const {
    const auto* helm = ship.Get<ClickToMoveShip>();
    if (!helm || !helm->HasDestination()) return;
    const Vec2 center = MarkerPoint(helm->Destination());
    Gui::Fill(Rect::Centered(center, 10, 2), Course);
    Gui::Fill(Rect::Centered(center, 2, 10), Course);
}

// Sends rays through four points, 16% in from the screen's edges, down to the height of the ship,
// and draws the box around the points they hit. A tilted camera sees no upright rectangle of sea,
// so the box only approximates the view.
void RadarPlot::DrawCameraViewport() const {
    constexpr Vec2 Corners[] = {{0.16f, 0.16f}, {0.84f, 0.16f}, {0.16f, 0.84f}, {0.84f, 0.84f}};
    const Camera* camera = Camera::Main();
    if (!camera) return;

    // Starting from the infinities lets the first hit set both corners without a special case.
    Vec2 topLeft(Math::Infinity);
    Vec2 bottomRight(-Math::Infinity);
    for (const Vec2& corner : Corners) {
        const Ray ray = camera->RayThrough(corner * Screen::Size());
        const auto hit = ray.AtHeight(ship.Position().y);
        // A ray that does not meet the plane, as when the camera looks over the horizon, leaves
        // the view without a bound, so nothing is drawn.
        if (!hit) return;
        topLeft = glm::min(topLeft, PointIn(map, *hit));
        bottomRight = glm::max(bottomRight, PointIn(map, *hit));
    }

    const Rect view(topLeft, bottomRight - topLeft);
    // The box can collapse when its points are clamped to the same border, and an outline of 1.5
    // units needs some room.
    if (view.width < 3 || view.height < 3) return;
    Gui::Fill(view, Colors::White.WithAlpha(0.1f));
    Gui::Outline(view, Colors::White.WithAlpha(0.92f), 1.5f);
}

}
