/*
 * Draws the pages that open over the mobile HUD: the menu with its sailing and captain tabs, and
 * the ammunition list, along with the button that opens the menu. The methods draw and react to
 * taps in the same call. Closing a page means setting mobilePage to None, which shows on the next
 * pass of DrawMobileHud, while mobileCaptainTab keeps the chosen tab. The menu's tiles share a
 * three-column grid worked out by Tab and Cell.
 */
#include "ui/hud/BattleHud.h"
#include "combat/MarketSystem.h"
#include "engine/core/Entity.h"
#include "quests/DailyLoginRewardsHud.h"
#include "social/ChatController.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/MobileHudDrawing.h"
#include "ui/hud/QuickItem.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"
#include "world/IsometricCameraController.h"
#include "world/MapWorldManager.h"
#include "world/WorldMapHud.h"

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Quests::DailyLoginRewardsHud;

// Tiles are filled in this order, left to right and row by row; nine entries fill the three rows
// that the menu has room for.
constexpr std::pair<std::string_view, CaptainNavigation> MobileNavigation[] = {
    {"Gemi", CaptainNavigation::Ship},
    {"Görevler", CaptainNavigation::Quests},
    {"Market", CaptainNavigation::Market},
    {"Servetim", CaptainNavigation::Wealth},
    {"Bonus haritalar", CaptainNavigation::BonusMaps},
    {"Etkinlikler", CaptainNavigation::Events},
    {"Sıralamalar", CaptainNavigation::Rankings},
    {"Ayarlar", CaptainNavigation::Settings},
    {"Güvenli çıkış", CaptainNavigation::Exit},
};

constexpr Vec2 MenuSize{424, 310};
constexpr int Columns = 3;
// Three columns and two gaps of 8 make 380, which leaves 22 on both sides of the 424 wide menu.
constexpr float ColumnWidth = 121.333f;
constexpr float ColumnPitch = ColumnWidth + 8;
constexpr float ZoomStep = 0.15f;
constexpr float AmmoRowPitch = 42;

void Navigate(Entity& ship, CaptainNavigation action) {
    if (auto* navigation = ship.Get<TopNavigationHud>()) navigation->Activate(action);
}

Rect Tab(const Rect& panel, int index) {
    return panel.Sub(22 + ColumnPitch * static_cast<float>(index), 57, ColumnWidth, 39);
}

// Index 5 is row 1, column 2, so it lies 108 + 65 = 173 below the panel's top and under the third
// tab.
Rect Cell(const Rect& panel, int index) {
    const int row = index / Columns;
    return {Tab(panel, index % Columns).x, panel.y + 108 + 65 * static_cast<float>(row), ColumnWidth, 57};
}

}

bool BattleHud::DrawMobileMenuButton() {
    constexpr Rect Area = MobileHudLayout::MobileMenuButton;
    const float press =
        MobileHudDrawing::AnimatePress(mobileMenuPress, Input::Held(MouseButton::Left) && Gui::IsOver(Area));
    const Rect plaque = Area.Inset(Area.width * 0.0175f * press, Area.height * 0.0175f * press);
    {
        // Keeps the tint to the plaque, so the glyph and the text after it stay in their own
        // colours.
        const GuiScope scope;
        Gui::SetTint(Math::Lerp(Gui::Tint(), {1, 0.88f, 0.65f, Gui::Tint().a}, 0.35f * press));
        MobileHudDrawing::DrawMobileMenuPlaque(plaque);
    }
    NavigationGlyphs::Draw(plaque.Sub(plaque.width / 2 - 12, 6, 24, 24), CaptainNavigation::Menu, Theme::Gold);
    Theme::Text(plaque.Sub(8, 29, plaque.width - 16, 15), "Menü", 12, true, {}, Align::Center);
    if (DailyLoginRewardsHud::Ready()) Theme::Text(plaque.Sub(plaque.width - 16, -2, 14, 22), "•", 18, true);
    // Uses the full Area and not the shrunken plaque, so the target keeps its size during a press.
    return Gui::InvisibleButton(Area);
}

void BattleHud::DrawMobileMenu(const MobileHudLayout& layout) {
    const Rect panel = Rect::Centered(Vec2(layout.Width(), layout.Height()) / 2.f, MenuSize.x, MenuSize.y);
    MobileHudDrawing::DrawMobilePlate(panel, {0.49f, 0.37f, 0.22f, 1}, {0.025f, 0.059f, 0.076f, 1});
    Trim::Plank(panel.Sub(0, 0, panel.width, 52));
    Trim::Rail(panel);
    Theme::Text(panel.Sub(22, 10, 220, 38), "Menü", 20, true);
    if (Theme::Button(panel.Sub(331, 11, 72, 35), "Kapat", false, 13)) mobilePage = MobilePage::None;

    if (Theme::Button(Tab(panel, 0), "Seyir", !mobileCaptainTab)) mobileCaptainTab = false;
    if (Theme::Button(Tab(panel, 1), "Kaptan", mobileCaptainTab)) mobileCaptainTab = true;
    if (Theme::Button(Tab(panel, 2), DailyLoginRewardsHud::Ready() ? "Ödüller •" : "Ödüller")) {
        mobilePage = MobilePage::None;
        if (auto* rewards = Owner().Get<DailyLoginRewardsHud>()) rewards->Open(true);
    }

    if (mobileCaptainTab)
        DrawMobileCaptainTab(panel);
    else
        DrawMobileSailingTab(panel);
}

void BattleHud::DrawMobileCaptainTab(const Rect& panel) {
    for (int cell = 0; const auto& [label, action] : MobileNavigation) {
        if (!MobileHudDrawing::DrawMobileControl(Cell(panel, cell++), label, action)) continue;
        mobilePage = MobilePage::None;
        Navigate(Owner(), action);
        return;
    }
}

void BattleHud::DrawMobileSailingTab(const Rect& panel) {
    // Closes the menu and passes the tap on, so the page is already gone when the action after it
    // runs.
    const auto leavesMenu = [this](bool tapped) {
        if (tapped) mobilePage = MobilePage::None;
        return tapped;
    };
    if (leavesMenu(MobileHudDrawing::DrawMobileControl(Cell(panel, 0), "Bordala", HudArt::Get().iconBoarding)))
        StartBoarding();
    if (leavesMenu(Theme::Button(Cell(panel, 1), "Sohbet"))) Social::ChatController::OpenFromMenu();
    if (leavesMenu(MobileHudDrawing::DrawMobileControl(Cell(panel, 2), "Harita", CaptainNavigation::BonusMaps)))
        World::WorldMapHud::Toggle();

    if (auto* camera = World::IsometricCameraController::OnMainCamera()) {
        // The zoom buttons leave the menu open, so they can be tapped several times in a row.
        if (Theme::Button(Cell(panel, 3), "−  Uzaklaş")) camera->SetNormalizedZoom(camera->NormalizedZoom() - ZoomStep);
        if (Theme::Button(Cell(panel, 4), "+  Yakınlaş"))
            camera->SetNormalizedZoom(camera->NormalizedZoom() + ZoomStep);
    }

    // The fleet, the logbook, the spy and the skills have no tile of their own.
    if (leavesMenu(MobileHudDrawing::DrawMobileControl(Cell(panel, 6), "Kaptan menüsü", CaptainNavigation::Menu)))
        Navigate(Owner(), CaptainNavigation::Menu);

    auto* maps = World::MapWorldManager::Instance();
    // This leaves the method, so the offer's tile must stay last in the code, although its place
    // is cell 5, before the menu tile in cell 6.
    if (!maps || !maps->HasTransitionOffer() || maps->IsOfferedMapLocked()) return;
    if (leavesMenu(Theme::Button(Cell(panel, 5), "Haritaya geç", true))) maps->BeginTransition();
}

void BattleHud::DrawMobileAmmo(const MobileHudLayout& layout, MarketSystem& market) {
    const std::vector<AmmunitionType> types = QuickItem::AmmunitionInStock(market);
    // The head takes 40 and each row 42, of which 4 is gap: three types give 42 * 3 + 44 = 170.
    // The panel grows upwards, as its bottom stays 90 above the screen's.
    const float height = AmmoRowPitch * static_cast<float>(types.size()) + 44;
    const Rect panel{layout.Width() - 460, layout.Height() - 90 - height, 276, height};
    Theme::Frame(panel, 38);
    Theme::Text(panel.Sub(11, 5, 148, 31), "Gülle seç", 16, true);
    if (Theme::Button(panel.Sub(196, 6, 69, 30), "Kapat", false, 12)) mobilePage = MobilePage::None;

    Rect row = panel.Sub(10, 40, 256, 38);
    for (const AmmunitionType type : types) {
        // The list closes only if the market accepts the choice; a refused type leaves it open.
        // The button has no label, as the icon, name and amount are laid over it afterwards.
        if (Theme::Button(row, "", type == market.SelectedAmmunition(), 13) && market.SelectAmmunition(type))
            mobilePage = MobilePage::None;
        HudDrawing::Icon(row.Sub(6, 3, 32, 32), HudArt::Ammunition(type));
        Theme::Text(row.Sub(45, 0, 151, 38), QuickItem::AmmoDisplayName(type), 12, true);
        Widgets::FittedName(row.Sub(198, 0, 49, 38), QuickItem::AmmunitionAmount(type, market),
                            Theme::LabelStyle(12, false, Align::Right));
        row.y += AmmoRowPitch;
    }
}

}
