/*
 * Draws one computer-driven ship for the local captain from the state its NetworkNpcAvatar holds.
 * Refresh runs each frame: it makes sure there is a model, on a pure client plays the sinking and
 * copies the health, and last works out whether the ship shows. ApplyWorldVisibility keeps that
 * answer in lastWorldVisible, which the label code and ShowDragonFlame read instead of testing
 * again. LabelLine places the name on the screen, and both Plate and OnGui build on its rectangle.
 * ShowBroadside and ShowDragonFlame add passing effects aimed at a victim found by network id.
 */
#include "online/session/NetworkNpcView.h"

#include "combat/CannonProjectile.h"
#include "combat/Damageable.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ClipPlayer.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/SkinnedVisual.h"
#include "engine/gui/Gui.h"
#include "engine/net/Client.h"
#include "engine/physics/Collider.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/rules/MapNumbers.h"
#include "presentation/CombatFx.h"
#include "presentation/DragonFlightVisual.h"
#include "presentation/FloatingDamageText.h"
#include "presentation/GameAudioBus.h"
#include "presentation/ShipSinkingEffect.h"
#include "presentation/ShipWakeEffect.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/Widgets.h"
#include "world/MapWorldManager.h"
#include "world/PlayerShip.h"
#include "world/ShipRenderDistanceOptimizer.h"
#include "world/ShipVisualAlignment.h"
#include "world/rules/NpcIdentityCatalog.h"
#include "world/rules/SightRangeSystem.h"

#include <set>

namespace Galeborne::Online {

using namespace Presentation;

namespace {

constexpr GuiStyle LabelStyle = Skin::None.Sized(12).Bold().Aligned(Align::Center).Colored(Colors::White);
constexpr float NarrowestLabel = 140;
/// How far off the screen a ship's label is still drawn, in pixels.
constexpr Vec2 LabelMargin{100, 60};
constexpr Color HealthColor{1, 0, 0, 1};
constexpr float DragonSize = 7;
constexpr float BallSpacing = 0.32f;

/// Dozens of ships share a model, and one line about it is enough.
void ReportOnce(std::string problem) {
    // The set is shared by all views and lasts as long as the program. Messages carry the resource
    // path, so each missing model gets its own line.
    static std::set<std::string> reported;
    if (const auto [entry, isNew] = reported.insert(std::move(problem)); isNew) Log::Error("{}", *entry);
}

Entity& CreatePlaceholder(Entity& ship) {
    Entity& hull = Primitives::Create(Primitive::Cube, "Placeholder", &ship);
    hull.SetLocalPosition({0, 0.4f, 0});
    hull.SetLocalScale({1.6f, 0.8f, 4.2f});
    hull.Get<Renderer>()->Tint = {0.36f, 0.2f, 0.1f};
    return hull;
}

/// The local captain is drawn as the player ship, not as his avatar.
Entity* ShownShipOf(Net::NetId captain) {
    const Net::Networked* avatar = Net::Client::Find(captain);
    if (!avatar) return nullptr;
    // Falls back to the avatar's entity when the local captain has no player ship in the scene.
    Entity* ownShip = avatar->IsLocalPlayer() ? World::FindPlayerShip() : nullptr;
    return ownShip ? ownShip : &avatar->Owner();
}

void LoopFlight(Entity& animatedModel, const Model& model) {
    auto& flight = animatedModel.Ensure<ClipPlayer>();
    // Takes the first clip that has a length and is not a preview. A clip already set on the
    // player is kept, and with no usable clip the player is left without one.
    const auto clip = std::ranges::find_if(model.Clips, [](const AnimationClipPtr& candidate) {
        return candidate->Length > 0 && !candidate->Name.starts_with("__preview__");
    });
    if (!flight.Clip && clip != model.Clips.end()) flight.Clip = *clip;
    flight.Loops = true;
    flight.Play();
}

}

bool NetworkNpcView::IsOnCurrentMap() const {
    return npc.MapId() == World::MapWorldManager::CurrentMapId();
}

bool NetworkNpcView::IsInSight() const {
    return World::SightRangeSystem::IsWithinSight(World::FindPlayerShip(), &Owner());
}

void NetworkNpcView::Refresh() {
    // A host is both client and server, so it skips the sinking effect and the health mirror, and
    // distance does not hide ships from it.
    const bool pureClient = npc.IsClient() && !npc.IsServer();
    if (npc.IsClient()) EnsureModelVisual();
    if (pureClient) {
        // Comes before ApplyWorldVisibility, so the effect is handed the renderers before sinking
        // switches them off.
        PlaySinking();
        MirrorHealth();
    }
    ApplyWorldVisibility(!npc.IsSunk() && IsOnCurrentMap() && (!pureClient || IsInSight()));
}

void NetworkNpcView::EnsureModelVisual() {
    // Once modelVisual is set this returns at once, so a placeholder is not replaced by a later
    // attempt to load.
    if (modelVisual || Engine::IsHeadless() || !npc.Synchronised().useModelVisual) return;
    // The dragon's model is heavy, and most captains never meet it.
    if (npc.IsDragon() && !(IsOnCurrentMap() && IsInSight())) return;

    modelVisual = LoadModel();
    if (!modelVisual) modelVisual = &CreatePlaceholder(Owner());
    // Forgetting the last answer makes the next ApplyWorldVisibility run in full. Otherwise an
    // unchanged answer would return early and the new model would keep whatever visibility it was
    // created with.
    lastWorldVisible.reset();
}

Entity* NetworkNpcView::LoadModel() {
    const auto [level, column] = ParseMap(npc.MapId());
    const std::string path = World::NpcIdentityCatalog::GetModelResourcePath(npc.Archetype(), level, column);
    const ModelPtr model = Assets::LoadModel(path);
    if (!model) {
        ReportOnce("NPC modeli bulunamadı: " + path);
        return nullptr;
    }

    // The dragon gets a container between ship and model, so that size and height can be set on
    // the container while the clip moves the model inside it. The container is what LoadModel
    // returns, and so what is later shown or hidden.
    Entity& parent = npc.IsDragon() ? Scene::Create("DragonVisual", &Owner()) : Owner();
    Entity& visual = model->Instantiate(&parent);
    visual.SetName("RuntimeNpcVisual");
    if (npc.IsDragon()) {
        ConfigureDragonVisual(parent, visual);
        LoopFlight(visual, *model);
        return &parent;
    }
    if (!World::ShipVisualAlignment::AlignForResource(visual, path)) {
        ReportOnce("NPC modelinde görünür mesh bulunamadı: " + path);
        // The instance is already a child of the ship, so it has to go before EnsureModelVisual
        // puts the placeholder there.
        visual.DestroyNow();
        return nullptr;
    }
    ShipWakeEffect::Ensure(&Owner(), &visual);
    World::ShipRenderDistanceOptimizer::Ensure(Owner(), &visual);
    return &visual;
}

void NetworkNpcView::ConfigureDragonVisual(Entity& container, Entity& animatedModel) {
    npc.FitDragonCollider();
    for (Renderer* renderer : animatedModel.GetAllInChildren<Renderer>(Inactive::Include)) {
        renderer->SetEnabled(true);
        renderer->CastsShadows = false;
        renderer->ReceivesShadows = false;
    }
    // A skinned model leaves its fitting to DragonFlightVisual. Only a model without a skin is
    // scaled here by its bounds.
    if (auto* skin = animatedModel.GetInChildren<SkinnedVisual>(Inactive::Include)) {
        animatedModel.Add<DragonFlightVisual>().Initialize(*skin, container);
    } else if (const auto bounds = CombinedWorldBounds(animatedModel)) {
        // Scales by the diagonal of the bounds: a 6 by 2 by 9 model has a diagonal of 11, so the
        // scale is 7 / 11, about 0.64. The floor of 0.01 prevents a division by zero for empty
        // bounds.
        const float scale = DragonSize / std::max(0.01f, glm::length(bounds->Size()));
        container.SetLocalScale(container.LocalScale() * scale);
        // The centre of the bounds is scaled as well before it is subtracted, so the middle of the
        // model, not its pivot, ends up at DragonHeight above the ship.
        container.SetLocalPosition(Axis::Up * NetworkNpcAvatar::DragonHeight -
                                   Owner().ToLocal(bounds->Center()) * scale);
    }
}

void NetworkNpcView::PlaySinking() {
    // Stores the new state and returns the previous one, so the effect plays only on the change
    // from afloat to sunk. The flag starts false, so a ship that is already sunk when first seen
    // plays nothing; a respawn arms it again.
    const bool wasAfloat = std::exchange(observedAliveForSinking, !npc.IsSunk());
    if (wasAfloat && npc.IsSunk() && !npc.IsDragon())
        ShipSinkingEffect::TryPlay(Owner().GetAllInChildren<Renderer>(Inactive::Include), &Owner(), npc.MapId(),
                                   World::FindPlayerShip(), false);
}

void NetworkNpcView::MirrorHealth() {
    const float current = npc.Synchronised().currentHealth;
    // Changes of up to 0.01 are skipped without being stored, so small steps add up against the
    // old value until they pass the limit.
    if (lastVisualHealth && std::abs(current - *lastVisualHealth) <= 0.01f) return;
    auto& health = Owner().Ensure<Combat::Damageable>();
    // An empty optional compares less than any number, so the first reading shows no damage. After
    // that a fall from 25000 to 24400 floats 600, and a repair floats nothing.
    if (lastVisualHealth > current) FloatingDamageText::Spawn(&health, *lastVisualHealth - current, false);
    health.SynchronizeHealth(npc.Synchronised().maximumHealth, npc.NormalizedHealth());
    lastVisualHealth = current;
}

void NetworkNpcView::ApplyWorldVisibility(bool visible) {
    // An unset value equals neither true nor false, so the first call always goes through.
    if (lastWorldVisible == visible) return;
    lastWorldVisible = visible;
    // Colliders come before the model check, so they follow visibility even while there is no
    // model.
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(visible);
    if (!modelVisual) return;

    if (npc.IsDragon()) {
        // Switches the whole container, not single renderers. The clip is started again on showing
        // if it is no longer playing.
        modelVisual->SetActive(visible);
        auto* flight = modelVisual->GetInChildren<ClipPlayer>(Inactive::Include);
        if (visible && flight && !flight->IsPlaying()) flight->Play();
        return;
    }
    for (Renderer* renderer : modelVisual->GetAllInChildren<Renderer>(Inactive::Include)) renderer->SetEnabled(visible);
    if (auto* wake = Owner().Get<ShipWakeEffect>()) wake->SetRenderVisible(visible);
}

std::optional<Rect> NetworkNpcView::LabelLine() {
    // An unset lastWorldVisible counts as hidden here. The server side, a host included, draws no
    // labels.
    if (!IsAlive() || !IsActive() || lastWorldVisible != true || npc.IsServer() ||
        UI::ModalPanelCoordinator::ShouldHidePersistentHud(World::FindPlayerShip()))
        return std::nullopt;
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 point = camera->ProjectToScreen(Owner().Position());
    const Rect screen = Screen::Area();
    // A depth of zero or less lies behind the camera. The negative inset widens the screen by
    // LabelMargin, so a label slides off the edge instead of vanishing while part of it still
    // shows.
    if (point.z <= 0 || !screen.Inset(-LabelMargin.x, -LabelMargin.y).Contains(Vec2(point))) return std::nullopt;

    // Measuring text is repeated only when the name changes. Plate and OnGui read measuredName, so
    // they must call LabelLine first.
    if (labelWidth == 0 || measuredName != npc.DisplayName()) {
        measuredName = npc.DisplayName();
        labelWidth = std::max(NarrowestLabel, Gui::Measure(measuredName, LabelStyle).x + 12);
    }
    // Screen height is measured from the bottom and GUI height from the top, hence the flip. With
    // a 720 pixel high screen, a ship at (400, 300) and a width of 140, the label starts at (330,
    // 434).
    return Rect(point.x - labelWidth / 2, screen.height - point.y + 14, labelWidth, 18);
}

/// The name's backing and the bar under it; the label's own rectangle is wider than either.
std::optional<UI::OverheadPlate> NetworkNpcView::Plate() {
    const std::optional<Rect> label = LabelLine();
    if (!label) return std::nullopt;
    const float shownWidth = Gui::Measure(UI::GameLocalization::Translate(measuredName), LabelStyle).x;
    const Rect name = Rect::Centered(label->Center(), shownWidth, label->height);
    // These rectangles must match what OnGui draws, or the space claimed for the label differs
    // from the space it fills. The bar starts 19 below the label's top, one pixel under its height
    // of 18.
    return UI::OverheadLabels::About(Owner(), name.Union({label->Center().x - 50, label->y + 19, 100, 6}));
}

void NetworkNpcView::OnGui() {
    if (!Gui::IsPainting()) return;
    const std::optional<Rect> label = LabelLine();
    if (!label) return;
    // Held until the function returns, so backing, name and bar are all drawn under the same
    // placement.
    const UI::OverheadLabels::Scope placed(plate.Placement());
    const float shownWidth = Gui::Measure(UI::GameLocalization::Translate(measuredName), LabelStyle).x;
    UI::Widgets::NameBacking(Rect::Centered(label->Center(), shownWidth, label->height));
    UI::LocalizedGUI::Label(*label, measuredName, LabelStyle);
    UI::Widgets::ShipBar({label->Center().x - 50, label->y + 19, 100, 6}, npc.NormalizedHealth(), HealthColor);
}

void NetworkNpcView::ShowBroadside(Net::NetId victimNetId, int32_t ammunition) {
    if (npc.IsSunk() || !IsOnCurrentMap()) return;
    const Entity* victim = ShownShipOf(victimNetId);
    auto* victimHealth = victim ? victim->Get<Combat::Damageable>() : nullptr;
    if (!victimHealth) return;

    const Vec3 position = Owner().Position();
    GameAudioBus::PlayEffect("cannon_fire", position, 0.82f);
    const Vec3 offset = Math::Flat(victim->Position() - position);
    // Within 0.1 units on the flat the direction to the victim is too short to normalise reliably,
    // so the ship's own heading is used.
    const Vec3 direction = Math::Normalized(Math::SquaredLength(offset) < 0.01f ? Owner().Forward() : offset);
    const Vec3 side = Math::Normalized(glm::cross(Axis::Up, direction));
    const Vec3 muzzle =
        position + Axis::Up * (npc.IsDragon() ? NetworkNpcAvatar::DragonHeight : 0.72f) + direction * 0.7f;
    // An ammunition number from the wire is forced into 0 to 2 before the cast, so 7 becomes 2. A
    // dragon ignores it.
    const auto shot = npc.IsDragon() ? Combat::AmmunitionType::DragonFire
                                     : static_cast<Combat::AmmunitionType>(std::clamp(ammunition, 0, 2));

    // A spread of 1 gives three balls, at -0.32, 0 and 0.32 to the side. Dragons and mobile
    // devices get a spread of 0, which is the middle ball alone.
    const int spread = npc.IsDragon() || Engine::IsMobile() ? 0 : 1;
    for (int ball = -spread; ball <= spread; ++ball) {
        const Vec3 start = muzzle + side * (BallSpacing * static_cast<float>(ball));
        Combat::CannonProjectile::Spawn("Npc_Cannonball", start)
            .Launch(Owner().Get<Combat::Damageable>(), victimHealth, 0, shot);
        CombatFx::SpawnMuzzleFlash(start, direction);
    }
}

void NetworkNpcView::ShowDragonFlame(Net::NetId victimNetId, bool heavy) {
    const Entity* victim = ShownShipOf(victimNetId);
    if (!victim || npc.IsSunk() || !IsOnCurrentMap() || lastWorldVisible != true) return;
    Vec3 mouth = Owner().Position() + Axis::Up * NetworkNpcAvatar::DragonHeight + Owner().Forward() * 2.5f;
    // The estimate in front of the ship is passed in as the starting value, and stands unchanged
    // when the model has no DragonFlightVisual.
    if (const auto* flight = Owner().GetInChildren<DragonFlightVisual>()) mouth = flight->MouthPosition(mouth);
    CombatFx::SpawnDragonFlame(mouth, victim->Position() + Axis::Up * 0.65f, heavy);
}

}
