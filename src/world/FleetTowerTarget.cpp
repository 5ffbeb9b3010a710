/*
 * Turns the server's health figures for one tower into what the client shows: model, trigger box,
 * label and health bar. Initialize must run first, because the other steps use the renderers,
 * hitbox and health component it stores. Apply sets ready and alive, SetSightVisible adds the
 * sight condition, and RefreshPresence switches hitbox and renderers on only while all three hold.
 * The drawn label and its overhead plate share LabelAnchor, so both follow the same conditions.
 */
#include "world/FleetTowerTarget.h"

#include "combat/Damageable.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "presentation/CombatFx.h"
#include "presentation/FloatingDamageText.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/Widgets.h"
#include "world/PlayerShip.h"
#include "world/rules/FleetTowerState.h"
#include "world/rules/SightRangeSystem.h"

#include <fmt/format.h>
#include <utility>

namespace Galeborne::World {

namespace {

constexpr float MaximumHealth = FleetTowerState::MaximumHealth;
constexpr Color FallColor{1, 0.45f, 0.1f, 1};
constexpr float FallEffectHeight = 2.0f;

constexpr GuiStyle LabelStyle = Skin::Label.Aligned(Align::Center).Sized(12).Bold().Colored({1, 0.88f, 0.6f, 1});
// Around the tower's top on the screen.
constexpr Rect LabelArea{-100, -30, 200, 20};
constexpr float BarTop = -9;
constexpr float BarWidth = 80;
constexpr float BarHeight = 5;
constexpr float LowHealth = 0.2f;
constexpr Color HealthyColor{0.2f, 0.9f, 0.3f, 1};
constexpr Color FailingColor{0.95f, 0.08f, 0.04f, 1};

}

// The model has to be in place already, since box and label height are measured from its renderers
// once. The tower ends up hidden, with no map, until Apply and SetSightVisible have both made it
// present.
void FleetTowerTarget::Initialize(int towerIndex) {
    Entity& tower = Owner();
    index = towerIndex;
    // Names count from one: index 0 becomes "Filo Kulesi 01".
    tower.SetName(fmt::format("Filo Kulesi {:02}", index + 1));
    tower.SetLayer(0);
    health = &tower.Add<Combat::Damageable>();
    health->Configure(MaximumHealth, Combat::CombatFaction::Npc);

    // Starts as a single point at the tower's position and grows over each renderer, so that point
    // is part of the box as well.
    Bounds bounds{tower.Position(), tower.Position()};
    for (Renderer* renderer : tower.GetAllInChildren<Renderer>()) {
        renderers.emplace_back(renderer);
        bounds.Include(renderer->WorldBounds());
    }
    top = bounds.max.y - tower.Position().y;
    // The box is given in local units, hence the division: 6 world units at a scale of 2 make a
    // local width of 3.
    hitbox = &tower.Add<BoxCollider>(bounds.Size() / tower.WorldScale(), tower.ToLocal(bounds.Center()));
    hitbox->isTrigger = true;
    AwaitSnapshot({});
}

Combat::Damageable* FleetTowerTarget::Health() const {
    return health;
}

bool FleetTowerTarget::IsVisibleOnRadar(Vec3 observerPosition, std::string_view currentMapId) const {
    return IsPresent() && mapId == currentMapId &&
           SightRangeSystem::IsWithinSight(observerPosition, Owner().Position());
}

void FleetTowerTarget::AwaitSnapshot(std::string_view map) {
    mapId = map;
    // With sightVisible cleared too, a later Apply is not enough to show the tower;
    // SetSightVisible(true) is needed as well.
    ready = alive = sightVisible = false;
    RefreshPresence();
}

void FleetTowerTarget::Apply(float hp, float damage, bool critical) {
    // Read before the flags change, so the fall effect needs a tower that was seen standing: a
    // first figure of 0, or a repeated 0, plays none.
    const bool wasStanding = ready && alive;
    // NaN and infinity count as 0, so neither reaches the health component.
    authoritativeHealth = std::isfinite(hp) ? Math::Clamp(hp, 0, MaximumHealth) : 0;
    health->SynchronizeHealth(MaximumHealth, authoritativeHealth / MaximumHealth);
    ready = true;
    alive = authoritativeHealth > 0;
    for (Entity* part : Owner().Children()) part->SetActive(alive);
    RefreshPresence();

    if (damage > 0) Presentation::FloatingDamageText::Spawn(health, damage, critical);
    if (hp <= 0 && wasStanding)
        Presentation::CombatFx::SpawnImpact(Owner().Position() + Axis::Up * FallEffectHeight, FallColor);
}

void FleetTowerTarget::ApplyHealing(float hp, float amount) {
    // Passing no damage keeps a damage number from appearing beside the healing one. A figure
    // above 0 also brings a fallen tower back.
    Apply(hp, 0, false);
    if (amount > 0) Presentation::FloatingDamageText::SpawnHealing(health, amount);
}

void FleetTowerTarget::SetSightVisible(bool visible) {
    // The exchange stores the new value and returns the old one, so hitbox and renderers are
    // touched only on a change.
    if (std::exchange(sightVisible, visible) != visible) RefreshPresence();
}

// Lasts until the next RefreshPresence, which sets the renderers from IsPresent again.
void FleetTowerTarget::SetRenderVisibility(bool visible) {
    for (const Handle<Renderer>& renderer : renderers) renderer->ForcedOff = !visible;
}

void FleetTowerTarget::RefreshPresence() {
    hitbox->SetEnabled(IsPresent());
    SetRenderVisibility(IsPresent());
}

std::optional<Vec2> FleetTowerTarget::LabelAnchor() const {
    const Camera* camera = Camera::Main();
    if (!IsAlive() || !IsActive() || !IsPresent() || !camera || !health || health->IsDead() ||
        UI::ModalPanelCoordinator::ShouldHidePersistentHud(FindPlayerShip()))
        return std::nullopt;

    const Vec3 point = camera->ProjectToScreen(Owner().Position() + Axis::Up * top);
    const Rect screen = Screen::Area();
    // Flips y, because the projection counts it from the bottom and the GUI from the top: 800 on a
    // screen 1080 high becomes 280.
    const Vec2 anchor(point.x, screen.height - point.y);
    // A depth of 0 or less is not in front of the camera, though x and y could still fall on the
    // screen.
    if (point.z <= 0 || !screen.Contains(anchor)) return std::nullopt;
    return glm::round(anchor);
}

std::optional<UI::OverheadPlate> FleetTowerTarget::Plate() const {
    const std::optional<Vec2> anchor = LabelAnchor();
    if (!anchor) return std::nullopt;
    const Rect bar{anchor->x - BarWidth / 2, anchor->y + BarTop, BarWidth, BarHeight};
    // Uses the bar's full width, whatever the health. An anchor at (500, 300) gives a label of 400
    // to 600 by 270 to 290 and a bar of 460 to 540 by 291 to 296, together 400 to 600 by 270 to
    // 296.
    return UI::OverheadLabels::About(Owner(), LabelArea.Moved(anchor->x, anchor->y).Union(bar));
}

void FleetTowerTarget::OnGui() {
    if (!Gui::IsPainting()) return;
    if (const std::optional<Vec2> anchor = LabelAnchor()) DrawLabel(*anchor);
}

void FleetTowerTarget::DrawLabel(Vec2 anchor) const {
    // Lives until the method returns, so backing, text and bar are all drawn within it.
    const UI::OverheadLabels::Scope placed(plate.Placement());
    const Rect area = LabelArea.Moved(anchor.x, anchor.y);
    const std::string text = fmt::format("{}  •  {} HP", Owner().Name(), Text::Amount(double{authoritativeHealth}));
    UI::Widgets::NameBacking(area);
    UI::LocalizedGUI::Label(area, text, LabelStyle);

    const float fraction = health->NormalizedHealth();
    // The bar shrinks towards its middle: at a quarter of full health it is 20 wide and starts 10
    // left of the anchor.
    const float width = BarWidth * fraction;
    Gui::Fill({anchor.x - width / 2, anchor.y + BarTop, width, BarHeight},
              fraction > LowHealth ? HealthyColor : FailingColor);
}

}
