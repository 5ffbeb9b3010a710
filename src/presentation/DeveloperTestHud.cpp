/*
 * Draws a test panel on the player's ship and measures its fights. Firing at a new target opens a
 * measurement, damage events add to it, and the kill of that target by this ship turns it into a
 * line of the history and resets it. The panel is redrawn from the current state in OnGui, where
 * its buttons also act at once on the ship, the map and the NPCs. The measuring runs from the
 * events and goes on while the panel is closed.
 */
#include "presentation/DeveloperTestHud.h"

#include "combat/CannonBatterySystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "world/MapWorldManager.h"
#include "world/NpcShipController.h"
#include "world/NpcWorldManager.h"

namespace Galeborne::Presentation {

using namespace Combat;
using namespace World;

namespace {

constexpr int Depth = -2000;
constexpr size_t KeptFights = 5;
// Price used to charge the iron shot of a fight against the gold it earned.
constexpr int32_t GoldPerHundredIron = 40;
constexpr GuiStyle LineStyle = Skin::Label.Wrapped();

std::string Number(auto value, std::string_view pattern = "N0") {
    return Text::Number(value, pattern, Text::Culture::Process);
}

void Line(GuiColumn& column, std::string_view text) {
    // The row is measured and drawn with the same style; with two different ones, wrapped text
    // might not fit its row.
    Gui::Label(column.NextFor(text, LineStyle), text, LineStyle);
}

void Heading(GuiColumn& column, std::string_view text) {
    column.Space(8);
    Line(column, text);
}

void DrawMapGrid(GuiColumn& column) {
    Heading(column, "HARİTA SEÇ");
    for (int level = 1; level <= MapWorldManager::LevelCount; ++level) {
        int mapColumn = 0;
        for (const Rect& cell : column.Row(MapWorldManager::ColumnsPerLevel, 25)) {
            // Columns count from 1 and start again on each level, so the first cell of the second
            // row is level 2, column 1.
            const MapDefinition map{level, ++mapColumn};
            // Gui::Button both draws and reports the click, so it stands first here and in the
            // buttons below: with the order reversed, a missing instance would make the button
            // disappear.
            if (Gui::Button(cell, map.Id()) && MapWorldManager::Instance())
                MapWorldManager::Instance()->RestoreAccountMap(map.Level, map.Column);
        }
    }
}

void SpawnButton(const Rect& rect, std::string_view caption, NpcArchetype kind) {
    if (Gui::Button(rect, caption) && NpcWorldManager::Instance()) NpcWorldManager::Instance()->SpawnForTest(kind);
}

void DrawSpawns(GuiColumn& column) {
    Heading(column, "NPC DOĞUR");
    const std::vector<Rect> first = column.Row(3, 28);
    SpawnButton(first[0], "KORSAN", NpcArchetype::Pirate);
    SpawnButton(first[1], "TÜCCAR", NpcArchetype::Trader);
    SpawnButton(first[2], "MUHAFIZ", NpcArchetype::Guard);
    const std::vector<Rect> second = column.Row(3, 28);
    SpawnButton(second[0], "ELİT", NpcArchetype::Elite);
    SpawnButton(second[1], "AMİRAL", NpcArchetype::Admiral);
    if (Gui::Button(second[2], "NPC TEMİZLE")) NpcWorldManager::ClearTestNpcs();
}

void CannonButton(GuiColumn& column, CannonBatterySystem* battery, std::string_view caption, CannonType type) {
    if (Gui::Button(column.Next(27), fmt::format("{} BATARYASI", caption)) && battery) battery->SetEditorLoadout(type);
}

}

void DeveloperTestHud::OnCreate() {
    // The ship's own shots come from its controller; the two damage events below are static and
    // report all ships, so their handlers have to filter.
    if (auto* combat = Owner().Get<ShipCombatController>()) combat->Fired.Subscribe(this, &DeveloperTestHud::OnFired);
    Damageable::AnyDamaged.Subscribe(this, &DeveloperTestHud::OnAnyDamaged);
    Damageable::AnyKilled.Subscribe(this, &DeveloperTestHud::OnAnyKilled);
}

void DeveloperTestHud::OnDestroy() {
    open = false;
}

void DeveloperTestHud::OnFrame() {
    // F10 is ignored during chat input, so typing does not open the panel.
    if (Input::Pressed(Key::F10) && !Social::ChatController::IsTyping()) open = !open;
    // Escape is asked for only while the panel is open; otherwise it is left to the other users of
    // the key.
    if (open && UI::Shortcuts::TakeEscape()) open = false;
}

// A component that is absent counts as a stock of 0, so the difference between two snapshots stays
// defined.
DeveloperTestHud::Stocks DeveloperTestHud::CurrentStocks() {
    const auto* progression = Owner().Get<PlayerProgression>();
    const auto* market = Owner().Get<MarketSystem>();
    return {progression ? progression->Gold() : 0, market ? market->IronCannonballs() : 0,
            market ? market->ChainCannonballs() : 0};
}

// Compares entities by address. Damage without a source arrives as null and is nobody's own ship.
bool DeveloperTestHud::IsOwnShip(const Damageable* ship) {
    return ship && &ship->Owner() == &Owner();
}

void DeveloperTestHud::OnFired() {
    // The controller is not checked for null, because OnCreate subscribes to this event only when
    // there is one.
    Damageable* target = Owner().Get<ShipCombatController>()->CurrentTarget();
    if (!target) return;
    // A change of target drops the unfinished measurement without a history line; shooting at the
    // old target again starts from zero. The stocks are noted here to work out the cost at the
    // kill.
    if (target != fight.target.Get())
        fight = {.target = target,
                 .startedAt = Clock::Time(),
                 .startStocks = CurrentStocks(),
                 .targetMaximumHealth = target->MaximumHealth()};
    ++fight.shots;
}

void DeveloperTestHud::OnAnyDamaged(Damageable& target, Damageable* source, float amount) {
    // Without the target check, damage that has no source would match an empty target and be
    // counted as received.
    if (amount <= 0 || !fight.target) return;
    // Just the duel is measured: hits on other ships, and hits taken from them, are left out.
    if (IsOwnShip(source) && &target == fight.target.Get()) fight.damageDealt += amount;
    if (IsOwnShip(&target) && source == fight.target.Get()) fight.damageReceived += amount;
}

void DeveloperTestHud::OnAnyKilled(Damageable& victim, Damageable* killer) {
    // A kill by someone else writes no history line.
    if (&victim != fight.target.Get() || !IsOwnShip(killer)) return;
    const Stocks now = CurrentStocks();
    const float seconds = std::max(0.0f, Clock::Time() - fight.startedAt);
    // Widened before subtracting, so the difference cannot overflow. It may be negative if gold
    // was spent during the fight.
    const int64_t gold = int64_t{now.gold} - fight.startStocks.gold;
    // Ammunition gained during the fight could make the use negative; it then reads 0.
    const int64_t iron = std::max(0, fight.startStocks.iron - now.iron);
    const int64_t chain = std::max(0, fight.startStocks.chain - now.chain);
    // A kill in the instant the measurement began has zero seconds, and the rate is then shown as
    // 0.
    const auto dealtPer = [this](float divisor) { return Number(divisor > 0 ? fight.damageDealt / divisor : 0); };
    const auto* npc = victim.Owner().Get<NpcShipController>();

    // The net figure rounds the iron cost up to whole gold: 12 balls cost 480 / 100, so (480 + 99)
    // / 100 = 5, and 300 gold earned leave 295. Chain shot is listed but not charged.
    combatHistory.push_back(fmt::format(
        "{} • TTK {} sn • {} salvo • DPS {} • salvo ort. {} • alınan {} • +{} altın • demir/zincir {}/{} • net {}",
        npc ? npc->RoleName() : victim.Owner().Name(), Number(seconds, "0.0"), fight.shots, dealtPer(seconds),
        dealtPer(static_cast<float>(fight.shots)), Number(fight.damageReceived), Number(gold), iron, chain,
        Number(gold - (iron * GoldPerHundredIron + 99) / 100)));
    // One line is added per kill, so dropping a single old one is enough to keep the limit.
    if (combatHistory.size() > KeptFights) combatHistory.pop_front();
    fight = {};
}

void DeveloperTestHud::OnGui() {
    Gui::SetDepth(Depth);
    if (!open) {
        // The login screen's footer and the windows have that corner to themselves.
        if (Online::GameSession::IsAuthenticated() && !UI::ModalPanelCoordinator::ShouldHidePersistentHud(Owner()))
            Gui::Label({Screen::Width() - 180, Screen::Height() - 24, 175, 20}, "F10 • GELİŞTİRİCİ TESTİ");
        return;
    }
    // Leaves 18 above and below on a low screen: a height of 600 gives a panel of 564, and from
    // 726 on it stays at 690.
    const Rect box =
        UI::ResponsiveHud::BelowNavigation({18, 18, 430, std::min(690.0f, UI::ResponsiveHud::PixelHeight() - 36)});
    Gui::Box(box, "GELİŞTİRİCİ TEST PANELİ  •  F10/ESC KAPAT");
    // The inner area leaves 12 at the sides and bottom, and 28 at the top for the title: 430 - 24
    // = 406 wide.
    GuiColumn::Scrolling(box.Sub(12, 28, 406, box.height - 40), scroll, [this](GuiColumn& column) {
        DrawShipStatus(column);
        DrawMeasurements(column);
        DrawMapGrid(column);
        DrawSpawns(column);
        DrawPlayerActions(column);
        DrawBatteries(column);
    });
    Gui::BlockPointer(box);
}

void DeveloperTestHud::DrawShipStatus(GuiColumn& column) {
    // The ship's parts are looked up on each draw; without a Damageable the line shows dashes, and
    // without a battery its line is left out.
    const auto* health = Owner().Get<Damageable>();
    Line(column,
         fmt::format("Harita: {}   Can: {} / {}", MapWorldManager::CurrentMapId(),
                     health ? Number(health->CurrentHealth()) : "-", health ? Number(health->MaximumHealth()) : "-"));
    if (const auto* battery = Owner().Get<CannonBatterySystem>())
        Line(column,
             fmt::format("Top: {}/{}   Azami salvo: {}   Dolum: {} sn   Gemi çarpanı: x{}", battery->EquippedCount(),
                         battery->Capacity(), Number(battery->BaseSalvoDamage()),
                         Number(battery->WeightedReload(), "0.00"), Number(battery->ShipDamageMultiplier(), "0.00")));
}

void DeveloperTestHud::DrawMeasurements(GuiColumn& column) {
    if (fight.target) {
        // The floor keeps the damage rate finite in the frame in which the fight starts: 1200
        // damage after 8 seconds reads 150.
        const float seconds = std::max(0.01f, Clock::Time() - fight.startedAt);
        Line(column,
             fmt::format("CANLI ÖLÇÜM: {}   Can {}/{}   Süre {} sn   Salvo {}   Verilen {}   DPS {}   Alınan {}",
                         fight.target->Owner().Name(), Number(fight.target->CurrentHealth()),
                         Number(fight.targetMaximumHealth), Number(seconds, "0.0"), fight.shots,
                         Number(fight.damageDealt), Number(fight.damageDealt / seconds), Number(fight.damageReceived)));
    }
    Line(column, "SON ÖLÇÜM: " + (combatHistory.empty() ? "Henüz savaş ölçülmedi." : combatHistory.back()));
    // The 5 in this caption is plain text and has to follow KeptFights if that changes.
    if (!combatHistory.empty()) Line(column, "SON 5 SAVAŞ");
    for (const std::string& record : combatHistory) Line(column, "• " + record);
    if (Gui::Button(column.Next(26), "SAVAŞ ÖLÇÜMLERİNİ TEMİZLE")) {
        combatHistory.clear();
        // Also ends the running measurement; the next shot at a target starts a new one.
        fight = {};
    }
}

void DeveloperTestHud::DrawPlayerActions(GuiColumn& column) {
    Heading(column, "OYUNCU");
    auto* health = Owner().Get<Damageable>();
    const std::vector<Rect> cells = column.Row(2, 28);
    if (Gui::Button(cells[0], "CANI DOLDUR") && health) health->RestoreFullHealth();
    if (Gui::Button(cells[1], invulnerable ? "ÖLÜMSÜZ: AÇIK" : "ÖLÜMSÜZ: KAPALI") && health) {
        // The flag is this panel's own record of the state and flips only together with the ship's
        // setting, so the caption does not change when there is no Damageable.
        invulnerable = !invulnerable;
        health->SetInvulnerable(invulnerable);
    }
    // Returns unless clicked, so a control added below this line would be drawn only in the frame
    // of a click.
    if (!Gui::Button(column.Next(30), "+50.000 ALTIN • +100 DEMİR/ZİNCİR • +25 BARUT/CEBE")) return;
    if (auto* progression = Owner().Get<PlayerProgression>()) progression->AddReward(50000, 0);
    if (auto* market = Owner().Get<MarketSystem>()) market->GrantNpcLoot(100, 100, 25, 25);
}

void DeveloperTestHud::DrawBatteries(GuiColumn& column) {
    Heading(column, "TEK TİP TEST BATARYASI");
    // May be null; the buttons are drawn all the same, and CannonButton then ignores the click.
    auto* battery = Owner().Get<CannonBatterySystem>();
    CannonButton(column, battery, "PRUVA", CannonType::Pruva);
    CannonButton(column, battery, "YAĞMACI", CannonType::Yagmaci);
    CannonButton(column, battery, "KALYON KIRAN", CannonType::KalyonKiran);
}

}
