/*
 * Resolves an item id to its icon, its stock, its label and the action of using it. An id is
 * either the ammunition prefix with a type number, one of two fixed consumables, or a row of the
 * map table, and the methods test for them in that order. Nothing is stored here: counts come from
 * the market, or for maps from the ShipInventory beside it on the same entity.
 */
#include "ui/hud/QuickItem.h"

#include "combat/MarketSystem.h"
#include "combat/ShipInventory.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "ui/hud/HudArt.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using namespace Combat;

constexpr std::string_view AmmunitionPrefix = "ammo:";
constexpr std::string_view MapPrefix = "consumable:map:";
constexpr std::string_view Unlimited = "∞";

// Member pointers let one row say which icon and which count belong to a map, so Icon and Stock
// need no branch for each colour. An id listed here must start with MapPrefix, which Use cuts off.
struct MapItem {
    std::string_view id;
    TexturePtr HudArt::* icon;
    int (ShipInventory::*count)() const;
};

constexpr MapItem Maps[] = {
    {QuickItem::GreenMap, &HudArt::quickGreenMapIcon, &ShipInventory::GreenMaps},
    {QuickItem::BlueMap, &HudArt::quickBlueMapIcon, &ShipInventory::BlueMaps},
    {QuickItem::RedMap, &HudArt::quickRedMapIcon, &ShipInventory::RedMaps},
};

struct AmmunitionText {
    std::string_view name, effect;
};

// Indexed by AmmunitionType.
constexpr AmmunitionText AmmunitionTexts[] = {
    {"DÖKÜM GÜLLE", "Hasar: Temel"},
    {"DEMİR GÜLLE", "Hasar: +%25"},
    {"DİREK KIRAN", "Hasar: +%12,5  •  Yavaşlatır"},
    {"AMİRAL GÜLLESİ", "Hasar: +%100  •  Özel salvo"},
    {"EJDER ATEŞİ", "NPC: +%85  •  Oyuncu: +%35"},
    {"ŞİFA GÜLLESİ", "Onarım: +%25"},
};

const AmmunitionText& TextOf(AmmunitionType type) {
    // A number that names no type falls back to the first row, which keeps the index inside the
    // table. Each defined type needs its row, in the order of the enum.
    return AmmunitionTexts[IsDefined(type) ? static_cast<int>(type) : 0];
}

/// Any number counts, also one that names no type.
std::optional<AmmunitionType> AmmunitionOf(std::string_view id) {
    // "ammo:3" gives the type numbered 3, while an id without the prefix or without a readable
    // number gives nothing and is tried as another kind of item.
    if (!id.starts_with(AmmunitionPrefix)) return std::nullopt;
    const auto number = Text::ParseInt(id.substr(AmmunitionPrefix.size()));
    return number ? std::optional(static_cast<AmmunitionType>(*number)) : std::nullopt;
}

const MapItem* MapOf(std::string_view id) {
    const auto* found = std::ranges::find(Maps, id, &MapItem::id);
    return found == std::end(Maps) ? nullptr : found;
}

}

std::string QuickItem::Ammunition(AmmunitionType type) {
    return fmt::format("{}{}", AmmunitionPrefix, static_cast<int>(type));
}

TexturePtr QuickItem::Icon(std::string_view id) {
    if (const auto type = AmmunitionOf(id)) return HudArt::Ammunition(*type);
    if (id == Powder) return HudArt::Get().quickPowderIcon;
    if (id == Cebe) return HudArt::Get().quickCebeIcon;
    const MapItem* map = MapOf(id);
    return map ? HudArt::Get().*map->icon : nullptr;
}

// Zero stands for an unknown id and for an owner without a ShipInventory as well as for an empty
// hold.
int QuickItem::Stock(std::string_view id, const MarketSystem& market) {
    if (const auto type = AmmunitionOf(id)) return market.AmmunitionStock(*type);
    if (id == Powder) return market.Gunpowder();
    if (id == Cebe) return market.Cebe();
    const MapItem* map = MapOf(id);
    const auto* inventory = market.Owner().Get<ShipInventory>();
    return map && inventory ? (inventory->*map->count)() : 0;
}

std::string QuickItem::QuickItemStock(std::string_view id, const MarketSystem& market) {
    // An unknown id gets an empty label here, since Stock alone would make it look like an item
    // that has run out.
    if (!AmmunitionOf(id) && id != Powder && id != Cebe && !MapOf(id)) return {};
    return AmmunitionOf(id) == AmmunitionType::Basic ? std::string(Unlimited) : CompactStock(Stock(id, market));
}

std::string QuickItem::CompactStock(int count) {
    if (count < 1000) return std::to_string(count);
    // From a thousand up the count is scaled and keeps at most one decimal: 12300 / 1000 gives
    // 12.3 and a K, 2000000 / 1000000 gives 2 and an M.
    const bool millions = count >= 1'000'000;
    return Text::Number(static_cast<float>(count) / (millions ? 1e6f : 1e3f), "0.#") + (millions ? "M" : "K");
}

bool QuickItem::Use(std::string_view id, MarketSystem& market) {
    // AmmunitionOf accepts any number, so the type has to be checked before the market is asked to
    // select it.
    if (const auto type = AmmunitionOf(id)) return IsDefined(*type) && market.SelectAmmunition(*type);
    // Read before the toggles, so the result tells of the stock as it was before use. It also
    // guards the substr below: an unknown id has a stock of 0, so just the ids in Maps, which
    // carry the prefix, get that far.
    const bool inStock = Stock(id, market) > 0;
    if (id == Powder)
        market.ToggleGunpowder();
    else if (id == Cebe)
        market.ToggleCebe();
    else if (auto* avatar = Online::NetworkPlayerAvatar::Local(); avatar && inStock)
        avatar->RequestEnterBonusMap(id.substr(MapPrefix.size()));
    return inStock;
}

std::vector<AmmunitionType> QuickItem::AmmunitionInStock(const MarketSystem& market) {
    std::vector<AmmunitionType> types;
    for (const AmmunitionType type : AllAmmunitionTypes)
        if (market.AmmunitionStock(type) > 0) types.push_back(type);
    return types;
}

std::string QuickItem::AmmunitionAmount(AmmunitionType type, const MarketSystem& market) {
    return IsSpecial(type) ? Text::Amount(market.AmmunitionStock(type)) : std::string(Unlimited);
}

std::string_view QuickItem::AmmoDisplayName(AmmunitionType type) {
    return TextOf(type).name;
}

std::string_view QuickItem::AmmoEffectText(AmmunitionType type) {
    return TextOf(type).effect;
}

}
