/*
 * Shows the captain's current target: a photograph, a name and a health bar. OnLateFrame watches
 * the combat controller on the same object and has a new portrait taken when the target or its
 * visible model changes; Draw only paints, with the target its caller passes in. The two meet in
 * previewTarget, which tells Draw whose picture the texture holds.
 */
#include "ui/hud/TargetSelectionPanel.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/RemotePlayerProxy.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/PortraitStudio.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/Widgets.h"
#include "world/NpcShipController.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using Combat::Damageable;

constexpr int PortraitPixels = 256;
constexpr Vec2 FrameArtSize{2167, 363};
constexpr Rect FrameRegion = Rect::FromEdges(48, 72, 2118, 275);
constexpr Rect PortraitRect{5, 10, 42, 40};
constexpr Rect NameRect{55, 6, 247, 19};
constexpr Rect HealthRect{58, 33, 239, 15};
constexpr GuiStyle NameStyle =
    Skin::None.Sized(13).Bold().Aligned(Align::Center).Clipped().Colored({0.96f, 0.91f, 0.77f});
constexpr GuiStyle HpStyle = NameStyle.Sized(11).Bold(false).Colored(Colors::White);

// The first active child with one of the known model names, or the ship itself when there is none,
// so the caller always gets something to photograph.
Entity& VisibleModel(Entity& ship) {
    for (Entity* child : ship.Children()) {
        const std::string& name = child->Name();
        const bool model = name == "RuntimeNpcVisual" || name == "RemotePlayerShipVisual" ||
                           name.starts_with("PlayerDesign_") || name.starts_with("PlayerModel_");
        if (model && child->IsActive()) return *child;
    }
    return ship;
}

}

std::string TargetSelectionPanel::TargetName(const Damageable& target) {
    const Entity& ship = target.Owner();
    // The first component found decides, so the order matters for a ship that carries more than
    // one. Role and display names are translated; a captain's name and a nickname come back as
    // they are.
    if (const auto* pirate = ship.Get<Online::NetworkNpcAvatar>())
        return GameLocalization::Translate(pirate->DisplayName());
    if (const auto* captain = ship.Get<Online::NetworkPlayerAvatar>()) return captain->CaptainName();
    if (const auto* npc = ship.Get<World::NpcShipController>()) return GameLocalization::Translate(npc->RoleName());
    if (const auto* proxy = ship.Get<Online::RemotePlayerProxy>()) return proxy->Nickname();
    // A fleet tower, whose name has a row in the catalogue.
    return GameLocalization::Translate(ship.Name());
}

void TargetSelectionPanel::OnLateFrame() {
    // The touch layout shows no portrait.
    if (Engine::IsHeadless() || Engine::IsMobile()) return;
    const auto* combat = Owner().Get<Combat::ShipCombatController>();
    Damageable* target = combat ? combat->CurrentTarget() : nullptr;
    if (!target || target->IsDead()) {
        // Forgetting the target hides the old portrait and makes the next live target be
        // photographed, even if it is the same ship with the same model.
        previewTarget = nullptr;
        return;
    }

    Entity& model = VisibleModel(target->Owner());
    // Both must match: a ship whose visible model has been swapped needs a new picture though the
    // target is the same.
    if (target == previewTarget.Get() && &model == previewModel.Get()) return;
    previewTarget = target;
    previewModel = &model;
    if (!portrait) {
        portrait = Texture::CreateTarget(PortraitPixels, PortraitPixels);
        portrait->Name = "Selected ship portrait";
    }
    PortraitStudio::Photograph(target->Owner(), model, portrait);
}

void TargetSelectionPanel::Draw(const Damageable* target, const Rect& panel) const {
    if (!Gui::IsPainting() || !target || target->IsDead() || !target->Owner().IsActive()) return;
    const GuiGroup group(panel);
    const Rect whole(Vec2(0), panel.Size());
    if (!HudDrawing::ArtRegion(whole, HudArt::Get().targetFrame, FrameRegion, FrameArtSize)) Gui::Box(whole, "");
    // If the caller's target is newer than the last photograph, the picture is left out, so one
    // ship's portrait does not sit beside another's name.
    if (previewTarget.Get() == target) Gui::Picture(PortraitRect, portrait, {.fit = PictureFit::Fit});

    Widgets::FittedName(NameRect, TargetName(*target), NameStyle);
    Widgets::ProgressBar(HealthRect, target->NormalizedHealth(), {0.06f, 0.09f, 0.055f}, {0.08f, 0.73f, 0.19f});
    // Rounded up, so a ship with 0.3 health left reads 1 and not 0.
    const std::string figures = fmt::format("HP: {} / {}", Text::Amount(Math::CeilToInt(target->CurrentHealth())),
                                            Text::Amount(Math::CeilToInt(target->MaximumHealth())));
    HudDrawing::ShadowedText(HealthRect, GameLocalization::Translate(figures), HpStyle);
}

}
