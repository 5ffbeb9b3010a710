/*
 * Draws the mobile battle HUD and turns taps on its round buttons into ship orders. DrawMobileHud
 * serves painting and input passes alike: it sets the transform and depth, then shows either the
 * menu alone or the status, minimap and buttons, with the ammunition list on top. mobilePage holds
 * which page is open, and the button handlers change it. The round buttons share
 * DrawMobileCombatButton, which follows one press through mobileCombatHotControl and the GUI's hot
 * control until ReleaseMobileCombatButton gives the hold back.
 */
#include "ui/hud/BattleHud.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipRepairController.h"
#include "engine/core/Entity.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudBanners.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/MobileHudDrawing.h"
#include "ui/hud/TargetSelectionPanel.h"
#include "world/IsometricCameraController.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Button = MobileHudLayout::Button;

constexpr int MobileDepth = -11995; // Just behind the modal windows.
// At full press a button 100 wide is inset by 100 * 0.055 / 2 = 2.75 on each side, so it draws
// 94.5 wide.
constexpr float PressShrink = 0.055f;

MobileCombatFace RepairFace(const ShipRepairController* repair) {
    // Rounded up, so 0.2 seconds left still shows 1 and the lock text goes only when the wait is
    // over. A ship without the controller gets the plain face.
    const int locked = repair ? Math::CeilToInt(repair->RepairLockRemaining()) : 0;
    if (locked > 0) return {fmt::format("Tamir · {} sn", locked), 8, HudArt::Get().iconRepair};
    return {"Tamir", 11, HudArt::Get().iconRepair};
}

MobileCombatFace FireFace(const ShipCombatController* combat) {
    const auto reload = combat ? std::optional(combat->ReloadNormalized()) : std::nullopt;
    if (combat && combat->AttackActive()) return {"Ateşi kes", 12, HudArt::Get().iconStop, true, reload};
    return {"Ateş", 12, HudArt::Get().iconAttack, false, reload};
}

}

void BattleHud::DrawMobileHud() {
    const MobileHudLayout layout;
    Gui::SetTransform(layout.Transform());
    Gui::SetDepth(MobileDepth);
    // The menu stands alone: nothing below is drawn or can be tapped while it is open.
    if (mobilePage == MobilePage::Menu) return DrawMobileMenu(layout);

    if (Gui::IsPainting()) DrawMobileStatus(layout);
    DrawMobileMinimap(layout);
    HudBanners::DrawWorldBossAnnouncement(layout.Width(), MobileHudLayout::MobilePlayerStatus.Bottom() + 8);
    if (DrawMobileMenuButton()) mobilePage = MobilePage::Menu;

    auto* market = Owner().Get<MarketSystem>();
    if (market) DrawMobileSupplyButtons(layout, *market);
    DrawMobileShipButtons(layout);
    HudBanners::DrawSalvoResult(Owner(), layout.SalvoResult());
    if (market && mobilePage == MobilePage::Ammunition) DrawMobileAmmo(layout, *market);
}

void BattleHud::DrawMobileStatus(const MobileHudLayout& layout) const {
    // The bar's length follows displayedHealth while its colour and figures follow the component,
    // so the two can differ.
    if (const auto* health = Owner().Get<Damageable>())
        MobileHudDrawing::DrawMobileResourceBar(MobileHudLayout::HealthBar, displayedHealth,
                                                BarFill::ForHealth(health->NormalizedHealth()), "HP",
                                                HealthFigures(*health));
    if (const auto* progression = Owner().Get<PlayerProgression>())
        MobileHudDrawing::DrawMobileResourceBar(MobileHudLayout::ExperienceBar, displayedExperience,
                                                {HudStyle::Experience}, "XP", ExperienceBarText(*progression));
    const auto* combat = Owner().Get<ShipCombatController>();
    if (const Damageable* target = combat ? combat->CurrentTarget() : nullptr)
        MobileHudDrawing::DrawMobileHealth(layout.TargetPlate(), target->NormalizedHealth(),
                                           TargetSelectionPanel::TargetName(*target));
}

void BattleHud::DrawMobileMinimap(const MobileHudLayout& layout) {
    const Rect place = layout.MobileMinimap();
    // The minimap is drawn from the origin at its own frame size; this transform moves and scales
    // it, so scope must live until the call is over.
    const GuiScope scope(GuiTransform::Placed(place.x, place.y, MobileHudLayout::MobileMinimapScale));
    minimap.DrawCompactMinimap({Vec2(0), CompactMinimap::FrameSize}, Owner(), true);
}

// The palette and the ammunition page exclude each other: opening one closes the other, and a
// second tap closes the one that is open.
void BattleHud::DrawMobileSupplyButtons(const MobileHudLayout& layout, const MarketSystem& market) {
    const bool paletteOpen = openPalette == Palette::Consumables;
    if (DrawMobileCombatButton(layout, Button::Consumables,
                               {"Tüketilebilirler", 9, HudArt::Get().iconConsumables, paletteOpen})) {
        TogglePalette(Palette::Consumables);
        mobilePage = MobilePage::None;
    }

    TexturePtr shot = HudArt::Ammunition(market.SelectedAmmunition());
    if (!shot) shot = HudArt::Get().iconAmmunition;
    const bool pageShown = mobilePage == MobilePage::Ammunition;
    if (DrawMobileCombatButton(layout, Button::Ammunition, {"Gülle", 12, shot, pageShown})) {
        SetConsumablesPalette(false);
        mobilePage = pageShown ? MobilePage::None : MobilePage::Ammunition;
    }
}

void BattleHud::DrawMobileShipButtons(const MobileHudLayout& layout) {
    auto* combat = Owner().Get<ShipCombatController>();
    const bool repair = DrawMobileCombatButton(layout, Button::Repair, RepairFace(Owner().Get<ShipRepairController>()));
    const bool recenter =
        DrawMobileCombatButton(layout, Button::Recenter, {"Gemiye dön", 9, HudArt::Get().iconRecenter});
    const bool fire = DrawMobileCombatButton(layout, Button::Fire, FireFace(combat));

    if (repair) RequestNormalRepair();
    if (auto* camera = World::IsometricCameraController::OnMainCamera(); camera && recenter)
        camera->RecenterOnTarget(false);
    if (fire && combat) {
        if (combat->AttackActive())
            combat->StopAttack();
        else
            combat->StartAttack();
    }
    // A tap on any of the three closes the open page, even when there is no camera or combat
    // controller to obey it.
    if (repair || recenter || fire) mobilePage = MobilePage::None;
}

// A tap counts only when the finger lifts inside the circle in which it came down.
bool BattleHud::DrawMobileCombatButton(const MobileHudLayout& layout, Button button, const MobileCombatFace& look) {
    const Rect rect = layout.Of(button);
    const ControlId id = Gui::NewControl("Galeborne.MobileCombatButton");
    const GuiEvent& event = Gui::Event();
    const bool hit = MobileHudLayout::MobileCircleContains(rect, Gui::Pointer());
    const bool held = Gui::HotControl() == id;
    // The hold was taken or cleared elsewhere, so the button's own record of it is dropped too.
    if (mobileCombatHotControl == id && !held) mobileCombatHotControl = 0;

    if (Gui::IsPainting()) {
        const float press =
            MobileHudDrawing::AnimatePress(mobileControlPress[static_cast<size_t>(button)], hit && held);
        MobileHudDrawing::DrawMobileCombatFace(rect.Inset(rect.width * PressShrink * press / 2), look, press);
    } else if (hit && Gui::PressedIn(rect) && Gui::HotControl() == 0) {
        // A press is taken only while no control is hot. PressedIn tests the rectangle and hit the
        // circle, so the corners do nothing.
        mobileCombatHotControl = id;
        Gui::SetHotControl(id);
        Gui::UseEvent();
    } else if (held && event.type == GuiEventType::MouseUp && event.button == MouseButton::Left) {
        // The hold ends wherever the finger lifts; otherwise lifting outside the circle would keep
        // the other buttons from being pressed.
        ReleaseMobileCombatButton();
        Gui::UseEvent();
        return hit;
    }
    return false;
}

void BattleHud::ReleaseMobileCombatButton() {
    // The GUI's hot control is cleared only if it is still this button's; another control may have
    // it by now.
    if (mobileCombatHotControl != 0 && Gui::HotControl() == mobileCombatHotControl) Gui::SetHotControl(0);
    mobileCombatHotControl = 0;
}

}
