/*
 * Turns the state of another captain's avatar into what the player sees of that ship. The
 * constructor collects the placeholder renderers and builds the model; from then on Update applies
 * sinking, visibility, repair and health in that order, while DrawNameplate paints the name line,
 * badge, health bar and medal. Both paths ask IsInSight, so a ship out of sight loses its model
 * and its nameplate alike. Update does not look at the design id, so a changed design shows only
 * after RebuildModel.
 */
#include "online/avatar/RemoteShipView.h"

#include "combat/Damageable.h"
#include "combat/ShipRepairController.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "presentation/ShipHealingParticleEffect.h"
#include "presentation/ShipSinkingEffect.h"
#include "presentation/ShipWakeEffect.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/RankBadgeCatalog.h"
#include "ui/shell/Widgets.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"
#include "world/PlayerShipDesignController.h"
#include "world/PlayerShipVisualMotion.h"
#include "world/ShipRenderDistanceOptimizer.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/ShipDesignCatalog.h"
#include "world/rules/SightRangeSystem.h"

namespace Galeborne::Online {

using namespace Presentation;
using namespace World;

namespace {

constexpr std::string_view DefaultModelPath = "Models/Player/oyuncumodel1";
constexpr std::string_view ModelName = "RemotePlayerShipVisual";
constexpr std::string_view MedalPath = "UI/StatusMedals/new_captain_3day";

// The nameplate, in screen pixels from its anchor below the ship.
constexpr Vec3 AnchorAboveShip{0, 0.2f, 0};
constexpr float AnchorDrop = 12;
constexpr float NameHeight = 19;
constexpr Rect BadgeRect{54, 9, 24, 24};
constexpr Rect HealthBarRect{-50, 20, 100, 6};
constexpr Rect MedalRect{-14, 38, 28, 28};
constexpr Color HealthColor{0.15f, 0.9f, 0.25f, 1};
// The tag style differs from the name style in colour alone, so both labels share one size and
// weight and read as a single line.
constexpr GuiStyle NameStyle = Skin::Label.Sized(10).Bold().Aligned(Align::Left).Colored(Colors::White);
constexpr GuiStyle TagStyle = NameStyle.Colored(Color::Hex(0x56E66B));

// The result holds handles instead of raw pointers because a later rebuild can destroy the model
// these renderers belong to; Enable then skips the ones that are gone.
std::vector<Handle<Renderer>> RenderersUnder(const Entity& root) {
    const std::vector<Renderer*> found = root.GetAllInChildren<Renderer>(Inactive::Include);
    return {found.begin(), found.end()};
}

void Enable(const std::vector<Handle<Renderer>>& renderers, bool enabled) {
    for (const auto& renderer : renderers)
        if (renderer) renderer->SetEnabled(enabled);
}

}

// The placeholder renderers are gathered before RebuildModel hangs a model under the same entity.
// Collected afterwards, the list would contain the model's renderers too, and hiding the
// placeholder would hide the model.
RemoteShipView::RemoteShipView(Entity& ship, const AvatarState& state)
    : ship(ship),
      state(state),
      remotePlaceholderRenderers(RenderersUnder(ship)),
      remoteSelectionCollider(ship.Get<Collider>()) {
    RebuildModel();
}

// Health of zero counts as out of sight, so a sunk ship is hidden by the same test as one on
// another map or beyond the sight range.
bool RemoteShipView::IsInSight() const {
    // A ship that is still being loaded lies at the origin of the first map.
    return state.serverInitialized && state.normalizedHealth > 0 && state.mapId == MapWorldManager::CurrentMapId() &&
           SightRangeSystem::IsWithinSight(FindPlayerShip(), &ship);
}

void RemoteShipView::Update() {
    const bool afloat = state.normalizedHealth > 0;
    // Started before SetVisible below, which switches off these same renderers in this very call
    // once health has reached zero.
    if (!afloat && observedRemoteAliveForSinking)
        ShipSinkingEffect::TryPlay(remoteVisualRenderers, &ship, state.mapId, FindPlayerShip(), false);
    // Remembers whether the ship was seen afloat, so the effect is tried once, on the step from
    // afloat to sunk. A ship whose first initialised state already has no health never raises the
    // flag and plays no sinking.
    observedRemoteAliveForSinking = afloat && state.serverInitialized;

    const bool inSight = IsInSight();
    SetVisible(inSight);

    auto& repair = ship.Ensure<Combat::ShipRepairController>();
    ship.Ensure<ShipHealingParticleEffect>();
    // Out of sight the repair is passed on as off, whatever the server's flag says.
    repair.ApplyNetworkNormalRepair(inSight && state.serverNormalRepairing, RepairLockRemaining(state));
    healthDisplay.UpdateNetworkHealthVisual(state, ship.Get<Combat::Damageable>());
}

// Tries the captain's chosen design first and falls back to the default model when the id is
// unknown or its visual cannot be created. Null comes back only if the default model fails to load
// as well, and RebuildModel then keeps the placeholder.
Entity* RemoteShipView::CreateModel() const {
    if (const ShipDesignDefinition* design = ShipDesignCatalog::TryGet(state.shipDesignId))
        if (Entity* visual = PlayerShipDesignController::CreateVisual(ship, *design, ModelName)) return visual;

    const ModelPtr standard = Assets::LoadModel(DefaultModelPath);
    if (!standard) return nullptr;
    Entity& visual = standard->Instantiate(&ship);
    visual.SetName(std::string(ModelName));
    ShipVisualAlignment::AlignForResource(visual, DefaultModelPath);
    return &visual;
}

void RemoteShipView::RebuildModel() {
    if (remoteShipVisual) remoteShipVisual->Destroy();
    remoteShipVisual = CreateModel();
    // The new model has had no visibility applied yet; with the old value kept, SetVisible could
    // take it for up to date and return early.
    lastRemoteVisibility.reset();
    Enable(remotePlaceholderRenderers, !remoteShipVisual);
    // SetVisible works on this list alone. With a model in place the placeholders are not in it,
    // so they stay off when the ship comes into sight again.
    remoteVisualRenderers = remoteShipVisual ? RenderersUnder(*remoteShipVisual) : remotePlaceholderRenderers;
    if (!remoteShipVisual) return;

    remoteWakeEffect = ShipWakeEffect::Ensure(&ship, remoteShipVisual);
    ShipRenderDistanceOptimizer::Ensure(ship, remoteShipVisual);
    // The ship is picked by the avatar's own collider.
    for (Collider* collider : remoteShipVisual->GetAllInChildren<Collider>(Inactive::Include))
        collider->SetEnabled(false);
    PlayerShipVisualMotion::Attach(*remoteShipVisual);
}

void RemoteShipView::SetVisible(bool value) {
    // Stores the new value and compares the old one in a single step. An empty optional equals
    // neither true nor false, so the first call after a rebuild always goes through, even with
    // false.
    if (std::exchange(lastRemoteVisibility, value) == value) return;
    Enable(remoteVisualRenderers, value);
    if (remoteSelectionCollider) remoteSelectionCollider->SetEnabled(value);
    if (remoteWakeEffect) remoteWakeEffect->SetRenderVisible(value);
}

std::optional<Vec2> RemoteShipView::NameplateAnchor() const {
    const Camera* camera = Camera::Main();
    if (!ship.IsAlive() || !ship.IsActive() || !camera || !IsInSight() ||
        UI::ModalPanelCoordinator::ShouldHidePersistentHud(FindPlayerShip()))
        return std::nullopt;
    const Vec3 point = camera->ProjectToScreen(ship.Position() + AnchorAboveShip);
    // A point that is not in front of the camera still yields x and y, which would put the
    // nameplate on screen for a ship behind the viewer.
    if (point.z <= 0) return std::nullopt;
    // Projected y grows upwards and GUI y downwards, hence the flip. On a screen 1080 high, a
    // point at y 700 gives 1080 - 700 + 12 = 392, slightly below the ship's point.
    return Vec2(point.x, static_cast<float>(Screen::Height()) - point.y + AnchorDrop);
}

// Reached through the callback held by `plate`, possibly before anything was drawn, so it measures
// the name itself instead of relying on DrawName.
std::optional<UI::OverheadPlate> RemoteShipView::Plate() {
    const std::optional<Vec2> anchor = NameplateAnchor();
    if (!anchor) return std::nullopt;
    MeasureName();
    const float width = nameLine.tagWidth + nameLine.nameWidth;
    Rect area = Rect(-width / 2, 0, width, NameHeight).Union(BadgeRect).Union(HealthBarRect);
    if (state.serverNewCaptain) area = area.Union(MedalRect);
    return UI::OverheadLabels::About(ship, area.Moved(anchor->x, anchor->y));
}

void RemoteShipView::DrawNameplate() {
    const std::optional<Vec2> found = NameplateAnchor();
    if (!found) return;
    const Vec2 anchor = *found;
    const auto at = [&](const Rect& rect) { return rect.Moved(anchor.x, anchor.y); };
    // Lives until the function returns, so the name, badge, bar and medal are all drawn under the
    // same placement.
    const UI::OverheadLabels::Scope placed(plate.Placement());
    DrawName(anchor);
    Gui::Picture(at(BadgeRect), UI::RankBadgeCatalog::TextureForLevel(state.serverPlayerLevel),
                 {.fit = PictureFit::Fit});

    UI::Widgets::ShipBar(at(HealthBarRect), state.normalizedHealth, HealthColor);
    if (state.serverNewCaptain) Gui::Picture(at(MedalRect), Assets::LoadTexture(MedalPath), {.fit = PictureFit::Fit});
}

// Measures text only when the tag or name differs from the stored one, since this runs on every
// draw. The space after the bracket is part of the tag, so its width already includes the gap
// before the name.
void RemoteShipView::MeasureName() {
    const std::string tag = Text::IsBlank(state.serverFleetTag) ? "" : "[" + state.serverFleetTag + "] ";
    if (tag != nameLine.tag || state.captainName != nameLine.name)
        nameLine = {tag, state.captainName, Gui::Measure(tag, TagStyle).x,
                    Gui::Measure(state.captainName, NameStyle).x};
}

void RemoteShipView::DrawName(Vec2 anchor) {
    // Two plain labels: what captains chose is neither markup nor a text to translate.
    MeasureName();

    // Centres tag and name as one piece. With widths 30 and 70 around x 400, the tag starts at 350
    // and the name at 380.
    const float left = anchor.x - (nameLine.tagWidth + nameLine.nameWidth) / 2;
    UI::Widgets::NameBacking({left, anchor.y, nameLine.tagWidth + nameLine.nameWidth, NameHeight});
    Gui::Label({left, anchor.y, nameLine.tagWidth, NameHeight}, nameLine.tag, TagStyle);
    Gui::Label({left + nameLine.tagWidth, anchor.y, nameLine.nameWidth, NameHeight}, nameLine.name, NameStyle);
}

}
