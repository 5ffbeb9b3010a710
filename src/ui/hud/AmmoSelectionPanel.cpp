/*
 * Builds the rows of the ammunition picker, one for each type that QuickItem reports in stock. The
 * effect texts come from a fixed table, while names, amounts and item ids come from QuickItem and
 * the marked row from the market. The base class gets the title, place and line heights through
 * the constructor.
 */
#include "ui/hud/AmmoSelectionPanel.h"

#include "combat/MarketSystem.h"
#include "ui/hud/QuickItem.h"

namespace Galeborne::UI {
namespace {

constexpr Vec2 DefaultPosition{-75, 232};
constexpr float MaximumHeight = 300;

struct Lines {
    std::string_view damage;
    // Used by the rows that give only their first text.
    std::string_view fire = "Atış: Standart";
};

// Indexed by AmmunitionType.
constexpr Lines AmmunitionLines[] = {
    {"Hasar: Temel"},
    {"Hasar: +%25"},
    {"Hasar: +%12,5", "Atış: Yavaşlatır"},
    {"Hasar: +%100"},
    {"NPC hasarı: +%85", "Oyuncu hasarı: +%35"},
    {"Etki: Gövde onarımı", "Atış: Dost hedef"},
};

}

AmmoSelectionPanel::AmmoSelectionPanel()
    : SelectionPanel({.title = "Cephane seç",
                      .layoutId = "Ammo",
                      .defaultPosition = DefaultPosition,
                      .maximumHeight = MaximumHeight,
                      .lineHeights = {17, 15, 15}}) {}

std::vector<SelectionEntry> AmmoSelectionPanel::Entries(const Combat::MarketSystem& market) const {
    std::vector<SelectionEntry> entries;
    for (const Combat::AmmunitionType type : QuickItem::AmmunitionInStock(market)) {
        // A type added to the enum needs a row at its own number, or this reads past the table.
        const Lines& lines = AmmunitionLines[static_cast<int>(type)];
        entries.push_back({.itemId = QuickItem::Ammunition(type),
                           .name = QuickItem::AmmoDisplayName(type),
                           .detail = lines.damage,
                           .state = lines.fire,
                           .amount = QuickItem::AmmunitionAmount(type, market),
                           .selected = type == market.SelectedAmmunition()});
    }
    return entries;
}

}
