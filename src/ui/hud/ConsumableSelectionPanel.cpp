/*
 * Builds the rows of the consumables picker from the market's current stock and switch states, and
 * tells the base panel which clicks should close it. Layout and texts are handed over once, in the
 * constructor.
 */
#include "ui/hud/ConsumableSelectionPanel.h"

#include "combat/MarketSystem.h"
#include "engine/text/Text.h"
#include "ui/hud/QuickItem.h"

namespace Galeborne::UI {

namespace {

constexpr Vec2 DefaultPosition{75, 232};

}

ConsumableSelectionPanel::ConsumableSelectionPanel()
    : SelectionPanel({.title = "Tuketilebilir sec",
                      .layoutId = "Consumables",
                      .defaultPosition = DefaultPosition,
                      .maximumHeight = Math::Infinity,
                      .lineHeights = {22, 15, 11}}) {}

std::vector<SelectionEntry> ConsumableSelectionPanel::Entries(const Combat::MarketSystem& market) const {
    std::vector<SelectionEntry> entries;
    const auto add = [&](std::string_view item, std::string_view name, std::string_view detail, std::string_view state,
                         bool on) {
        // Items that are out of stock get no row. The name, detail and state passed in are views
        // of literals, so they stay valid after this function returns.
        if (const int stock = QuickItem::Stock(item, market); stock > 0)
            entries.push_back({std::string(item), name, detail, state, Text::Amount(stock), on, on});
    };
    const auto addSwitch = [&](std::string_view item, std::string_view name, std::string_view detail, bool on) {
        add(item, name, detail, on ? "Durum: AÇIK" : "Durum: KAPALI", on);
    };
    constexpr std::string_view MapHint = "Tıkla: 5 sn geçiş";

    // The order of these calls is the order of the rows.
    addSwitch(QuickItem::Powder, "BARUT", "Etki: Top hasarı +%10", market.GunpowderActive());
    addSwitch(QuickItem::Cebe, "CEBE", "Etki: Hasarı %10 azaltır", market.CebeActive());
    add(QuickItem::GreenMap, "YEŞİL HARİTA", "Bonus harita • SV.1+", MapHint, false);
    add(QuickItem::BlueMap, "MAVİ HARİTA", "Bonus harita • SV.4+", MapHint, false);
    add(QuickItem::RedMap, "KIRMIZI HARİTA", "Bonus harita • SV.7+", MapHint, false);
    return entries;
}

// Powder and cebe are switches, so the panel stays open and both can be flipped in one visit. A
// map, or any other id, closes it.
bool ConsumableSelectionPanel::ClosesOn(std::string_view itemId) const {
    return itemId != QuickItem::Powder && itemId != QuickItem::Cebe;
}

}
