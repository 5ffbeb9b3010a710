/*
 * Draws the wealth window and handles its clicks, from top to bottom in fixed design coordinates:
 * summary chips, filter tabs, item grid, footer, close button. The parts communicate through the
 * filter, selection and scroll members. A tab changes the filter before the grid is built, and a
 * card changes the selection before the footer reads it, so a click shows its effect further down
 * in the same pass. Maps differ from other items in that clicking their card also tries to use
 * them.
 */
#include "ui/panels/WealthHud.h"

#include "combat/CannonBatterySystem.h"
#include "combat/PlayerProgression.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "quests/rules/BonusMapRules.h"
#include "ui/panels/PanelArt.h"
#include "ui/panels/WealthItems.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using namespace Wealth;
using Combat::CannonBatterySystem;
using Combat::PlayerProgression;
using Quests::BonusMapRules;

namespace {

constexpr float DesignWidth = 1200;
constexpr float DesignHeight = 800;
constexpr int GridColumns = 4;
constexpr float CardWidth = 266;
constexpr float CardHeight = 213;
// A step is the card's size plus a gap of 14. Four columns take 3 * 280 + 266 = 1106 units, which
// must stay within the 1118 units of scrolled width in DrawGrid.
constexpr float CardStepX = 280;
constexpr float CardStepY = 227;
constexpr Rect Grid{30, 280, 1140, 444};
constexpr Rect CloseButton{1126, 23, 44, 44};
constexpr Rect FooterLeft{30, 756, 320, 28};
constexpr Rect FooterRight{360, 756, 810, 28};

struct FilterTab {
    WealthHud::Category category;
    std::string_view title;
    Rect rect;
};

constexpr FilterTab FilterTabs[] = {{All, "Tümü", {30, 218, 125, 44}},
                                    {Ammunition, "Gülleler", {165, 218, 145, 44}},
                                    {Materials, "Malzemeler", {320, 218, 165, 44}},
                                    {BonusMaps, "Bonus Haritalar", {495, 218, 190, 44}}};

void DrawChip(int place, std::string_view label, std::string_view amount, std::string_view icon = {}) {
    // Five chips fit the window: the last starts at 30 + 4 * 230 = 950 and ends at 1170, level
    // with the right edge of the grid.
    const Rect chip(30 + 230 * place, 118, 220, 78);
    // With an icon the text starts at 58, which is 12 of margin, 34 of icon and 12 of gap.
    const float indent = icon.empty() ? 16 : 58;
    Theme::Plate(chip);
    if (!icon.empty()) PanelArt::Icon(chip.Sub(12, 22, 34, 34), icon);
    Theme::Text(chip.Sub(indent, 10, chip.width - indent - 10, 23), label, 13, false, Theme::Muted);
    Theme::Text(chip.Sub(indent, 34, chip.width - indent - 10, 32), amount, 23, true);
}

}

void WealthHud::DrawWindow() {
    const ModalFrame frame(DesignWidth, DesignHeight, {.dim = 0.18f});
    if (IsBonusFilter())
        Theme::Header(frame.Area(), "BONUS HARİTALAR", "Harita parçaları ve kullanılabilir haritalar");
    else
        Theme::Header(frame.Area(), "SERVETİM", "Kaynaklar ve gemi envanteri");
    DrawSummary();
    DrawFilters();
    DrawGrid();
    DrawFooter();

    Widgets::Panel(CloseButton, Gui::IsOver(CloseButton) ? Color{0.3f, 0.17f, 0.16f, 1} : Color{0.12f, 0.15f, 0.17f, 1},
                   Trim::DarkBrass);
    Theme::Text(CloseButton, "×", 28, false, Theme::Ivory, Align::Center, true);
    if (Gui::InvisibleButton(CloseButton)) Close();
}

void WealthHud::DrawSummary() const {
    const Entity& ship = Owner();
    DrawChip(0, "ALTIN", Text::Amount(Read<PlayerProgression, &PlayerProgression::Gold>(ship)), "UI/Icons/icon_gold");
    DrawChip(1, "İNCİ", Text::Amount(Read<PlayerProgression, &PlayerProgression::Pearls>(ship)), "UI/Icons/icon_pearl");
    DrawChip(2, "HARİTA PARÇASI", Text::Amount(FragmentTotal()));
    DrawChip(3, "TOPLAR",
             fmt::format("{} / {}", Read<CannonBatterySystem, &CannonBatterySystem::EquippedCount>(ship),
                         Read<CannonBatterySystem, &CannonBatterySystem::Capacity>(ship)));
    DrawChip(4, "SEVİYE", Text::Amount(Read<PlayerProgression, &PlayerProgression::Level>(ship)));
}

void WealthHud::DrawFilters() {
    for (const auto& [category, title, rect] : FilterTabs) {
        const bool chosen = category == filter;
        Widgets::Panel(rect,
                       chosen              ? Theme::Selected
                       : Gui::IsOver(rect) ? Theme::Hover
                                           : TabBackground,
                       Trim::DarkBrass);
        if (chosen) Gui::Fill(rect.Sub(0, rect.height - 2, rect.width, 2), Theme::Gold);
        Theme::Text(rect, title, 17, chosen, chosen ? Theme::Gold : Theme::Ivory, Align::Center);
        // SetFilter also clears the selection and scrolls to the top, even when the chosen tab is
        // clicked again.
        if (Gui::InvisibleButton(rect)) SetFilter(category);
    }
}

void WealthHud::DrawGrid() {
    const std::vector<int> shown = ShownItems();
    Theme::Text({870, 218, 300, 44}, fmt::format("{} eşya türü", shown.size()), 15, false, Theme::Muted, Align::Right);

    const int count = int(shown.size());
    // Rounded up, so 9 items give 3 rows and a content height of 2 * 227 + 213 + 4 = 671. Two rows
    // come to exactly 444, the height of the grid, and need no scrolling. With no items the
    // formula turns negative and the grid's own height is used.
    const int rows = (count + GridColumns - 1) / GridColumns;
    const float height = std::max(Grid.height, float(rows - 1) * CardStepY + CardHeight + 4);
    const GuiScrollView scrolling(Grid, scroll, {1118, height}, true);
    for (int place = 0; place < count; ++place) {
        const int row = place / GridColumns;
        // Positions count from the top left of the scrolled content, not of the window.
        DrawCard({float(place % GridColumns) * CardStepX, float(row) * CardStepY, CardWidth, CardHeight},
                 shown[size_t(place)]);
    }
}

void WealthHud::DrawCard(Rect card, int item) {
    const ItemDefinition& definition = Items[size_t(item)];
    // An item is a map exactly when it has a map color; its category plays no part in this.
    const bool isMap = !definition.MapColor.empty();
    Widgets::Panel(card, Gui::IsOver(card) ? Color{0.13f, 0.16f, 0.18f, 1} : Color{0.085f, 0.11f, 0.125f, 1},
                   item == selected ? Theme::Gold : Trim::DarkBrass);
    Theme::Text(card.Sub(12, 12, CardWidth - 24, 28), definition.Name, 15, true, Theme::Ivory, Align::Center);
    PanelArt::Icon(card.Sub((CardWidth - 100) / 2, 49, 100, 100), definition.IconPath);
    Gui::Fill(card.Sub(14, 164, CardWidth - 28, 1), Rule);
    Theme::Text(card.Sub(14, 177, 80, 23), isMap ? "Kullan" : "Adet", 13, false, Theme::Muted);
    // A running map shows its state in place of the amount. ShownItems keeps such a map in the
    // grid even when the amount has dropped to zero.
    Theme::Text(card.Sub(66, 173, CardWidth - 80, 31),
                isMap && IsRunning(definition.MapColor) ? "DEVAM" : Text::Amount(Amount(item)), 22, true, Theme::Ivory,
                Align::Right);

    if (!Gui::InvisibleButton(card)) return;
    // The selection is set first because UseBonusMap may refuse. The window then stays open with
    // this map selected, and the footer tells what stands in the way.
    selected = item;
    if (isMap) UseBonusMap(definition.MapColor);
}

void WealthHud::DrawFooter() {
    Gui::Fill({30, 742, 1140, 1}, Rule);
    // A selection of -1 means that no item is chosen and must not reach the table as an index.
    const ItemDefinition* item = selected < 0 ? nullptr : &Items[size_t(selected)];
    if (item && !item->MapColor.empty()) return DrawMapAction(item->MapColor);

    const std::string line = [&]() -> std::string {
        if (!item) return "Eşyalar geminin güncel envanterini gösterir.";
        if (item->FragmentColor.empty()) return fmt::format("{}  •  {}", item->Name, Text::Amount(Amount(selected)));
        // For fragments the line sets the amount held against the price of a map: with 7 in the
        // hold and a price of 10 it begins with 7/10.
        const int cost = BonusMapRules::For(item->FragmentColor).mapCost;
        return fmt::format("{}/{} parça • {} parçada kullanılabilir harita oluşur", Amount(selected), cost, cost);
    }();
    Theme::Text(FooterLeft, "Harita parçaları: " + Text::Amount(FragmentTotal()), 13, false, Theme::Muted);
    Theme::Text(FooterRight, line, 15, false, item ? Theme::Ivory : Theme::Muted, Align::Right);
}

void WealthHud::DrawMapAction(std::string_view color) {
    const Quests::BonusMapKind& map = BonusMapRules::For(color);
    // On a phone the reward takes the room that it needs at the touch size from the line beside it.
    const float rewardWidth =
        std::max(FooterLeft.width, LocalizedGUI::LeastWidth(map.rewardLine, Theme::LabelStyle(13)));
    Theme::Text(FooterLeft.Sub(0, 0, rewardWidth, FooterLeft.height), map.rewardLine, 13, false, Theme::Muted);
    // The second text starts 5 units after the reward, however wide that is: at 355 for the usual
    // 320, at 435 for a reward of 400. Its right edge stays at 880, 30 units short of the action
    // button.
    Theme::Text(Rect::FromEdges(FooterLeft.x + rewardWidth + 5, 756, 880, 784),
                fmt::format("Tüketilebilir  •  SV.{}+  •  {} dalga", map.requiredLevel, map.waves), 15, false,
                Theme::Ivory, Align::Right);

    const bool usable = CanUse(color);
    const std::string caption = [&]() -> std::string {
        // A run in progress is checked before the level, so a player who is in another map is told
        // about that map even if the level is too low as well.
        if (bonusActive) return IsRunning(color) ? "DEVAM ET" : "ÖNCE AKTİF HARİTA";
        return usable ? "HARİTAYI KULLAN" : fmt::format("SV.{} GEREKLİ", map.requiredLevel);
    }();
    constexpr Rect Action{910, 751, 260, 38};
    Gui::Fill(Action, usable ? Color{0.35f, 0.23f, 0.1f, 1} : Color{0.12f, 0.14f, 0.15f, 1});
    Theme::Text(Action, caption, 16, true, usable ? Theme::Gold : Theme::Muted, Align::Center);
    // The click area comes from MinimumHitRect, not straight from the drawn rectangle. While the
    // map is unusable, the button is not even tested.
    if (usable && Gui::InvisibleButton(Widgets::MinimumHitRect(Action))) UseBonusMap(color);
}

}
