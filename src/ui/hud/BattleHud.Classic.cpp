/*
 * Paints the classic battle screen and answers the quest prompt. DrawClassicLayout fetches the
 * components from the owning ship on each painting pass and hands them to small drawing helpers,
 * which keep nothing between frames. A component that the ship lacks just leaves its panel out.
 * Panels at the right and bottom are placed from ResponsiveHud's width and height, so they move
 * with the screen. AnswerQuestPrompt is the one method here that changes the game.
 */
#include "ui/hud/BattleHud.h"
#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "engine/core/Scene.h"
#include "quests/QuestManager.h"
#include "social/ChatController.h"
#include "ui/hud/HudBanners.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/RadarPlot.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Trim.h"
#include "world/MapWorldManager.h"
#include "world/rules/MapCoordinates.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;
using Quests::QuestState;

constexpr Rect QuestPanel{22, 22, 330, 112};
// Starts 8 below the quest panel, which ends at 22 + 112 = 134.
constexpr Rect FragmentPanel{22, 142, 330, 86};
constexpr Color ChartSea{0.07f, 0.29f, 0.36f, 0.96f};
constexpr Color GridColor{0.45f, 0.72f, 0.82f, 0.16f};

/// A navy plate with a brass edge, as the other panels of the game have.
void DrawPanel(const Rect& rect) {
    Gui::Fill(rect, HudStyle::Panel);
    Trim::Sheen(rect);
    Gui::Outline(rect, Trim::DarkBrass);
}

/// Bottom left, or over the control hint while the chat window has that corner.
Rect CaptainPanel() {
    const Rect left{22, ResponsiveHud::Height() - 154, 350, 126};
    // The moved panel ends 22 from the right edge, as 22 + 350 - 394 = -22, and 60 from the
    // bottom, just above the hint drawn at height - 52.
    return Social::ChatController::OverlapsWindow(left) ? left.Moved(ResponsiveHud::Width() - 394, -32) : left;
}

void DrawCaptainPanel(const Damageable& health, std::string_view healthFigures, const PlayerProgression& progression) {
    const Rect panel = CaptainPanel();
    DrawPanel(panel);
    LocalizedGUI::Label(panel.Sub(16, 10, 220, 26), fmt::format("KAPTAN  •  SV.{}", progression.Level()),
                        HudStyle::Title);
    LocalizedGUI::Label(panel.Sub(235, 12, 100, 24), fmt::format("ALTIN {}", progression.Gold()), HudStyle::Label);
    HudDrawing::DrawBar(panel.Sub(16, 47, 318, 20), health.NormalizedHealth(),
                        BarFill::ForHealth(health.NormalizedHealth()), fmt::format("GÖVDE  {}", healthFigures));
    HudDrawing::DrawBar(panel.Sub(16, 80, 318, 16), BattleHud::DisplayedXpProgress(progression), {HudStyle::Experience},
                        BattleHud::ExperienceBarText(progression));
}

Rect ReloadPanel() {
    return {ResponsiveHud::Width() / 2 - 150, ResponsiveHud::Height() - 70, 300, 45};
}

/// Just above the reload bar, and a little wider.
Rect SalvoStrip() {
    const Rect reload = ReloadPanel();
    // The strip sticks out 30 on each side of the 300 wide panel and ends 6 above it, since 33 -
    // 27 = 6.
    return {reload.Center().x - 180, reload.y - 33, 360, 27};
}

void DrawReloadPanel(const ShipCombatController& combat) {
    const Rect panel = ReloadPanel();
    DrawPanel(panel);
    HudDrawing::DrawBar(panel.Sub(10, 12, 280, 21), combat.ReloadNormalized(), {HudStyle::Reload},
                        combat.LastBroadside() + (combat.IsReloaded() ? " BORDA HAZIR" : " BORDA DOLDURULUYOR"));
}

// The last text stands for every state but the two named. Completed does not get here, since
// DrawQuestPanel returns before it.
std::string_view QuestPrompt(QuestState state) {
    if (state == QuestState::Available) return "[K] Gorevi kabul et";
    return state == QuestState::ReadyToClaim ? "[K] Odulu teslim al" : "Gorev devam ediyor";
}

void DrawQuestPanel(const Quests::QuestManager& quests) {
    DrawPanel(QuestPanel);
    LocalizedGUI::Label(QuestPanel.Sub(14, 9, 300, 24), "GOREV: " + GameLocalization::Translate(quests.Title()),
                        HudStyle::Title);
    // With all quests done there is no target or reward to show, so the panel ends after this one
    // line.
    if (quests.State() == QuestState::Completed)
        return LocalizedGUI::Label(QuestPanel.Sub(14, 45, 300, 24), "Tum gorevler tamamlandi", HudStyle::Label);

    LocalizedGUI::Label(QuestPanel.Sub(14, 38, 300, 22),
                        fmt::format("Hedef: {}  {}/{}", GameLocalization::Translate(quests.TargetName()),
                                    quests.Progress(), quests.Required()),
                        HudStyle::Label);
    LocalizedGUI::Label(QuestPanel.Sub(14, 61, 300, 22),
                        fmt::format("Odul: {} altin  +  {} XP", quests.GoldReward(), quests.XpReward()),
                        HudStyle::Label);
    LocalizedGUI::Label(QuestPanel.Sub(14, 84, 300, 22), QuestPrompt(quests.State()), HudStyle::Centered);
}

void DrawFragmentPanel(const ShipInventory& hold) {
    DrawPanel(FragmentPanel);
    LocalizedGUI::Label(FragmentPanel.Sub(14, 8, 300, 22), "HARİTA PARÇALARI", HudStyle::Title);
    LocalizedGUI::Label(FragmentPanel.Sub(14, 34, 300, 20),
                        fmt::format("Kırmızı: {}   Mavi: {}   Yeşil: {}", hold.RedMapFragments(),
                                    hold.BlueMapFragments(), hold.GreenMapFragments()),
                        HudStyle::Label);
    if (hold.LastLoot() != ShipInventory::NoLoot)
        LocalizedGUI::Label(FragmentPanel.Sub(14, 58, 300, 20), hold.LastLoot(), HudStyle::Label);
}

/// The square between the chart's title and its legend, so that no ship's marker covers either.
Rect SeaSquare(const Rect& chart, std::string_view title, const GuiStyle& style) {
    // The text is measured without padding and the top padding added by hand, so style must be the
    // one the box is drawn with. If the title took 24 and the legend 16, a 190 high chart would
    // leave a square of 190 - 24 - 16 = 150.
    const float top = style.padding.top + Gui::Measure(title, style.Padded(0)).y;
    const float side = chart.height - top - RadarPlot::LegendHeight;
    return {chart.Center().x - side / 2, chart.y + top, side, side};
}

void DrawChart(const Entity& ship, const Rect& chart) {
    // Gui::Box, unlike the LocalizedGUI calls, gets the text already translated, and SeaSquare
    // measures the same string that is drawn.
    const std::string title = GameLocalization::Translate("HARITA");
    const GuiStyle titled = Skin::Box.Filled(ChartSea);
    // The box goes down first, as its fill would cover the grid, the ships and the legend.
    Gui::Box(chart, title, titled);
    Gui::Outline(chart, Trim::DarkBrass);
    const RadarPlot plot(SeaSquare(chart, title, titled), ship);
    plot.DrawCoordinateGrid(GridColor);
    plot.DrawRadarShips(Scene::All<Damageable>());
    RadarPlot::DrawLegend(chart);

    // Sub reaches beyond the chart here: 196 is 6 below its height of 190.
    const Rect caption = chart.Sub(0, 196, chart.width, 28);
    DrawPanel(caption);
    LocalizedGUI::Label(
        caption, World::MapWorldManager::CurrentMapLabel() + "  •  " + World::MapCoordinates::Format(ship.Position()),
        HudStyle::Centered);
}

}

// Its right edge is 22 from the screen's, the same margin the left panels have. DrawChart counts
// on the height of 190 to place its caption.
Rect BattleHud::ClassicChart() {
    return {ResponsiveHud::Width() - 212, 22, 190, 190};
}

// Available leads to AcceptQuest and every other state to ClaimReward, a quest in progress
// included. Without a quest manager nothing happens.
void BattleHud::AnswerQuestPrompt() {
    auto* quests = Owner().Get<Quests::QuestManager>();
    if (!quests) return;
    if (quests->State() == QuestState::Available)
        quests->AcceptQuest();
    else
        quests->ClaimReward();
}

void BattleHud::DrawClassicLayout() const {
    // Nothing here takes input, so all passes except painting can be skipped.
    if (!Gui::IsPainting()) return;
    const Entity& ship = Owner();
    const auto* health = ship.Get<Damageable>();
    if (const auto* progression = ship.Get<PlayerProgression>(); progression && health)
        DrawCaptainPanel(*health, HealthFigures(*health), *progression);
    if (const auto* combat = ship.Get<ShipCombatController>()) DrawReloadPanel(*combat);
    HudBanners::DrawSalvoResult(ship, SalvoStrip());
    if (const auto* quests = ship.Get<Quests::QuestManager>()) DrawQuestPanel(*quests);
    if (const auto* hold = ship.Get<ShipInventory>()) DrawFragmentPanel(*hold);
    DrawTargetPortrait();
    DrawChart(ship, ClassicChart());
    LocalizedGUI::Label({ResponsiveHud::Width() - 330, ResponsiveHud::Height() - 52, 310, 28},
                        "SOL TIK: Hareket / Hedef seç", HudStyle::Label);
}

}
