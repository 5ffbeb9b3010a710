/*
 * Builds the fixed table of cards for the wealth window, pairing a label and an icon with a filter
 * category and a function that reads the amount from a ship. The rows hold no amounts, so a count
 * is read from the ship's component when a row's function is called. The whole table is constexpr
 * and needs no set-up before use.
 */
#pragma once

#include "combat/MarketSystem.h"
#include "combat/ShipInventory.h"
#include "engine/core/Color.h"
#include "engine/core/Entity.h"
#include "ui/panels/WealthHud.h"

#include <array>
#include <string_view>

/// The cards of the wealth window.
namespace Galeborne::UI::Wealth {

struct ItemDefinition {
    std::string_view Name;
    std::string_view IconPath;
    WealthHud::Category Category;
    // A plain function pointer can't carry state, so the ship has to be passed in at each call.
    int (*Amount)(const Entity& ship);
    /// The colour of a bonus map, and of a fragment of one.
    std::string_view MapColor{};
    std::string_view FragmentColor{};
};

// The getter is a template argument, so an instantiation such as `Read<Hold, &Hold::RedMaps>` is
// an ordinary function whose address fits `Amount`.
template <class Source, int (Source::*Getter)() const>
int Read(const Entity& ship) {
    const Source* source = ship.Get<Source>();
    // A ship without the component counts as owning 0.
    return source ? (source->*Getter)() : 0;
}

using Hold = Combat::ShipInventory;
using Stock = Combat::MarketSystem;
using enum WealthHud::Category;

// A whole map and its fragments share one icon; the label and the colour field tell them apart.
inline constexpr std::string_view RedIcon = "UI/MapFragments/map_fragment_red";
inline constexpr std::string_view BlueIcon = "UI/MapFragments/map_fragment_blue";
inline constexpr std::string_view GreenIcon = "UI/MapFragments/map_fragment_green";

// The size is written out: a row too many fails to compile, while a row too few leaves an empty
// entry with a null `Amount`. Fragment rows pass an empty `MapColor` only to reach
// `FragmentColor`.
inline constexpr std::array<ItemDefinition, 13> Items{{
    {"KIRMIZI HARİTA PARÇASI", RedIcon, Materials, Read<Hold, &Hold::RedMapFragments>, "", "red"},
    {"MAVİ HARİTA PARÇASI", BlueIcon, Materials, Read<Hold, &Hold::BlueMapFragments>, "", "blue"},
    {"YEŞİL HARİTA PARÇASI", GreenIcon, Materials, Read<Hold, &Hold::GreenMapFragments>, "", "green"},
    {"KIRMIZI HARİTA", RedIcon, Materials, Read<Hold, &Hold::RedMaps>, "red"},
    {"MAVİ HARİTA", BlueIcon, Materials, Read<Hold, &Hold::BlueMaps>, "blue"},
    {"YEŞİL HARİTA", GreenIcon, Materials, Read<Hold, &Hold::GreenMaps>, "green"},
    {"DEMİR GÜLLE", "UI/AmmoIcons/ammo_iron_v2", Ammunition, Read<Stock, &Stock::IronCannonballs>},
    {"DİREK KIRAN", "UI/AmmoIcons/ammo_chain_v2", Ammunition, Read<Stock, &Stock::ChainCannonballs>},
    {"AMİRAL GÜLLESİ", "UI/AmmoIcons/ammo_admiral_v2", Ammunition, Read<Stock, &Stock::AdmiralCannonballs>},
    {"EJDER GÜLLESİ", "UI/AmmoIcons/ammo_dragon_fire_v2", Ammunition, Read<Stock, &Stock::DragonFireCannonballs>},
    {"ŞİFA GÜLLESİ", "UI/AmmoIcons/ammo_healing_v2", Ammunition, Read<Stock, &Stock::HealingCannonballs>},
    {"BARUT", "UI/ConsumableIcons/consumable_barut_box_v2", Materials, Read<Stock, &Stock::Gunpowder>},
    {"CEBE", "UI/ConsumableIcons/consumable_cebe_shield_v2", Materials, Read<Stock, &Stock::Cebe>},
}};

inline constexpr Color TabBackground{0.035f, 0.075f, 0.085f, 0.91f};
inline constexpr Color Rule{0.2f, 0.24f, 0.26f, 1};

}
