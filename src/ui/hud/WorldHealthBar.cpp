/*
 * Draws a ship's bar, name and badges over the world. ScreenBar is the gate: it decides whether
 * anything shows and where the bar lies on the screen, and the other rectangles are measured from
 * that bar. Plate reports the area they cover to the overhead labels, and OnGui paints under the
 * placement held by the plate, so both must use the same rectangle helpers or the area and the
 * drawing drift apart.
 */
#include "ui/hud/WorldHealthBar.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "social/FleetSession.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/RankBadgeCatalog.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Online::GameSession;

constexpr float ScreenOffsetPixels = 58;
constexpr Color CriticalFillColor{0.95f, 0.08f, 0.04f, 1};
constexpr Color FleetTagColor = Color::Hex(0x56E66B);
constexpr GuiStyle NameStyle = Skin::None.Sized(13).Bold().Aligned(Align::Left).Colored(Colors::White);

bool IsOwnShip(const Damageable& health) {
    return health.Faction() == CombatFaction::Player && health.Owner().Name() == "PlayerShip";
}

}

void WorldHealthBar::Configure(Damageable* healthSource, Color fillColor) {
    source = healthSource;
    normalFillColor = fillColor;
}

void WorldHealthBar::OnStart() {
    if (!source) source = Owner().GetInParents<Damageable>();
}

void WorldHealthBar::OnGui() {
    if (!Gui::IsPainting()) return;
    const auto bar = ScreenBar();
    if (!bar) return;

    const OverheadLabels::Scope placed(plate.Placement());
    const float ratio = Math::Clamp01(source->NormalizedHealth());
    // The rectangle itself is narrowed from both sides and then drawn full, so the bar shrinks
    // towards its middle: at half health 23 pixels go from each side and 46 of 92 remain.
    Widgets::ShipBar(bar->Inset(bar->width * (1 - ratio) / 2, 0), 1,
                     ratio <= HudStyle::CriticalHealth ? CriticalFillColor : normalFillColor);
    if (!GameSettings::ShipNames()) return;
    DrawName(*bar);
    DrawBadges(*bar);
}

std::optional<Rect> WorldHealthBar::ScreenBar() const {
    const Camera* camera = Camera::Main();
    // The source is tested before it is used. Name, Tag, Medal and DrawBadges read it without a
    // test, so they may only be called once this has returned a bar.
    if (!IsAlive() || !IsActive() || !camera || !source || source->IsDead() ||
        ModalPanelCoordinator::ShouldHidePersistentHud(source->Owner()))
        return std::nullopt;
    const Vec3 point = camera->ProjectToScreen(source->Owner().Position());
    // A point behind the camera would still project to some place on the screen.
    if (point.z <= camera->NearPlane) return std::nullopt;
    // Screen points count upward and the GUI downward, hence the flip; the offset then moves the
    // bar below the ship's point. On a screen 1080 high, a point at y 600 puts the bar's middle at
    // 538.
    const float centerY = static_cast<float>(Screen::Height()) - point.y + ScreenOffsetPixels;
    return Rect(Math::RoundHalfEven(point.x - HealthBarWidthPixels / 2),
                Math::RoundHalfEven(centerY - HealthBarHeightPixels / 2), HealthBarWidthPixels, HealthBarHeightPixels);
}

std::optional<OverheadPlate> WorldHealthBar::Plate() const {
    const auto bar = ScreenBar();
    if (!bar) return std::nullopt;
    if (!GameSettings::ShipNames()) return OverheadLabels::About(source->Owner(), *bar);
    Rect area = bar->Union(NameLine(*bar)).Union(BadgeRect(*bar));
    if (const auto medal = Medal(*bar)) area = area.Union(*medal);
    return OverheadLabels::About(source->Owner(), area);
}

std::string WorldHealthBar::Name() const {
    const bool own = IsOwnShip(*source);
    if (own && GameSession::IsAuthenticated() && !Text::IsBlank(GameSession::Nickname()))
        return GameSession::Nickname();
    // Some enemies are called by what they are, and that translates; a captain's name never does.
    if (!Text::IsBlank(displayName))
        return source->Faction() == CombatFaction::Player ? displayName : GameLocalization::Translate(displayName);
    return own ? "KAPTAN" : "sv";
}

std::string WorldHealthBar::Tag() const {
    const bool tagged = IsOwnShip(*source) && GameSession::IsAuthenticated() && Social::FleetSession::HasFleet();
    return tagged ? "[" + Social::FleetSession::LocalTag() + "] " : "";
}

Rect WorldHealthBar::NameLine(const Rect& bar) const {
    // The tag ends in a space, so this width already includes the gap before the name.
    const float width = Gui::Measure(Tag(), NameStyle).x + Gui::Measure(Name(), NameStyle).x;
    return {std::round(bar.Center().x - width / 2), bar.y - 25, width, 20};
}

// Tag and name are two plain labels, so that markup in a name stays what the player typed.
void WorldHealthBar::DrawName(const Rect& bar) const {
    const std::string tag = Tag();
    const Rect line = NameLine(bar);
    if (!tag.empty()) HudDrawing::ShadowedText(line, tag, NameStyle.Colored(FleetTagColor));
    HudDrawing::ShadowedText(line.Moved(Gui::Measure(tag, NameStyle).x, 0), Name(), NameStyle);
}

Rect WorldHealthBar::BadgeRect(const Rect& bar) {
    // Four pixels right of the 92 pixel bar and level with its middle: 24 high from -9 puts the
    // centre at 3, half of the bar's 6.
    return bar.Sub(96, -9, 24, 24);
}

std::optional<Rect> WorldHealthBar::Medal(const Rect& bar) const {
    const bool shown = newCaptainOverride || (IsOwnShip(*source) && GameSession::HasNewCaptainMedal());
    if (!shown || !HudArt::Get().newCaptainMedal) return std::nullopt;
    return bar.Sub(bar.width / 2 - 14, 37, 28, 28);
}

void WorldHealthBar::DrawBadges(const Rect& bar) const {
    // The own ship's level is read afresh from its progression; other ships, or one without
    // progression, show the level set from outside.
    const auto* progression = IsOwnShip(*source) ? source->Owner().Get<PlayerProgression>() : nullptr;
    const int level = progression ? progression->Level() : displayedRankLevel;
    Gui::Picture(BadgeRect(bar), RankBadgeCatalog::TextureForLevel(level), {.fit = PictureFit::Fit});
    if (const auto medal = Medal(bar)) HudDrawing::Icon(*medal, HudArt::Get().newCaptainMedal);
}

}
