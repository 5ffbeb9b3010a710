/*
 * Draws the ammunition, weapon, pirate and crew rows of the market and starts the purchases made
 * from them. Constant tables hold each row's wording and icon and, where needed, pointers to the
 * system members that tell its stock or level and make the sale, so a drawer picks its entry by
 * row index. Every row drawer keeps one order: card, quantity field, price for that quantity, buy
 * button. Stocks and levels are read afresh at each draw. Equipment and level upgrades are bought
 * one unit at a time by a coroutine, the rest in a single call.
 */
#include "ui/panels/MarketHud.h"

#include "combat/CrewSystem.h"
#include "combat/MarketSystem.h"
#include "combat/rules/CrewRules.h"
#include "combat/rules/MarketBalanceRules.h"
#include "engine/core/Entity.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "ui/panels/MarketLayout.h"
#include "ui/shell/LocalizedGUI.h"

#include <fmt/format.h>

namespace Galeborne::UI {
using namespace Combat;

namespace {

constexpr std::string_view BuyCaption = "SATIN AL";
constexpr std::string_view CrewIcon = "UI/Icons/icon_crew";
constexpr std::string_view PowderIcon = "UI/ConsumableIcons/consumable_barut_barrels_v3";

// One ammunition row; the order of `ShotOffers` is the order on screen. The figures in the
// description are plain text, so a change of balance has to be repeated there, while the price is
// taken from the rules at each draw.
struct ShotOffer {
    AmmunitionType type;
    std::string_view name;
    std::string_view description;
    std::string_view icon;
};

constexpr ShotOffer ShotOffers[] = {
    {AmmunitionType::Iron, "DEMİR GÜLLE", "+%25 hasar • ateşleyen top başına 1", "UI/AmmoIcons/ammo_iron_v2"},
    {AmmunitionType::Chain, "DİREK KIRAN", "Her 40 isabet için 1 sn yavaşlatır", "UI/AmmoIcons/ammo_chain_v2"},
    {AmmunitionType::Admiral, "AMİRAL GÜLLESİ", "80 hasar • yüksek güçlü özel salvo", "UI/AmmoIcons/ammo_admiral_v2"},
    {AmmunitionType::DragonFire, "EJDER ATEŞİ GÜLLESİ", "NPC: +%85 hasar • Oyuncu: +%35 hasar",
     "UI/AmmoIcons/ammo_dragon_fire_v2"},
    {AmmunitionType::Healing, "ŞİFA GÜLLESİ", "Müttefik gemilere 50 gövde onarımı", "UI/AmmoIcons/ammo_healing_v2"}};

struct PackOffer {
    MarketProduct product;
    std::string_view name;
    std::string_view description;
    std::string_view icon;
    // A member pointer lets one drawer ask for either pack's stock without a switch.
    int (MarketSystem::*stock)() const;
};

constexpr PackOffer PackOffers[] = {
    {MarketBalanceRules::Powder, "BARUT x10", "+%10 top hasarı", PowderIcon, &MarketSystem::Gunpowder},
    {MarketBalanceRules::Cebe, "CEBE x10", "%10 gelen hasar absorbe", "UI/ConsumableIcons/consumable_cebe_shield_v2",
     &MarketSystem::Cebe}};

struct EquipmentOffer {
    CrewEquipment equipment;
    std::string_view name;
    std::string_view description;
    std::string_view icon;
    int (CrewSystem::*stock)() const;
    // Orders a single piece and takes no count, so larger orders go through `BuyUnits`.
    Task<bool> (CrewSystem::*buy)();
};

constexpr EquipmentOffer EquipmentOffers[] = {
    {CrewRules::Sword, "KILIÇ", "+5 saldırı", "UI/CrewIcons/sword", &CrewSystem::Swords, &CrewSystem::BuySword},
    {CrewRules::Pistol, "TABANCA", "+5 saldırı", "UI/CrewIcons/pistol", &CrewSystem::Pistols, &CrewSystem::BuyPistol},
    {CrewRules::Armor, "ZIRH", "+8 savunma", "UI/CrewIcons/armor", &CrewSystem::Armor, &CrewSystem::BuyArmor}};

// Strength and price are absent here because the row takes them from `CrewRules::Rank`.
struct PirateOffer {
    PirateType type;
    std::string_view name;
    std::string_view icon;
};

constexpr PirateOffer PirateOffers[] = {{PirateType::Acemi, "ACEMİ KORSAN", "UI/CrewIcons/acemikorsan"},
                                        {PirateType::Yagmaci, "YAĞMACI", "UI/CrewIcons/yagmaci"},
                                        {PirateType::DenizKurdu, "DENİZ KURDU", "UI/CrewIcons/denizkurdu"},
                                        {PirateType::Elit, "ELİT KORSAN", "UI/CrewIcons/elitkorsan"}};

struct LevelOffer {
    std::string_view name;
    std::string_view gain;
    int maximum;
    int (CrewSystem::*level)() const;
    // Takes the present level and the steps wanted, so the sum for several levels is worked out by
    // the rules and not by multiplying here.
    int (*price)(int level, int steps);
    Task<bool> (CrewSystem::*buy)();
};

constexpr LevelOffer LevelOffers[] = {{"SUBAYI GELİŞTİR", "Eşik ve yuva artar", CrewRules::MaximumOfficerLevel,
                                       &CrewSystem::OfficerLevel, CrewRules::OfficerPrice, &CrewSystem::UpgradeOfficer},
                                      {"MÜRETTEBAT BÖLÜMÜ", "Kapasite artar", CrewRules::MaximumQuartersLevel,
                                       &CrewSystem::QuartersLevel, CrewRules::QuartersPrice,
                                       &CrewSystem::UpgradeQuarters}};

std::string StockLine(int stock) {
    return fmt::format("Stok: {}", stock);
}

Rect BuyButton(Rect row) {
    return MarketLayout::In(row, MarketLayout::Buy);
}

}

void MarketHud::DrawAmmunitionRow(Rect row, int index) {
    const ShotOffer& offer = ShotOffers[index];
    const MarketProduct& product = *MarketBalanceRules::Ammunition(offer.type);
    // `Card` holds only views. The string made by `StockLine` lives until this statement ends, so
    // the card has to be built inside the call; a named `Card` would be left pointing at freed
    // text.
    DrawSupplyCard(row,
                   {offer.icon, "", offer.name, offer.description, StockLine(Market().AmmunitionStock(offer.type))});
    const int rounds = Quantity(row, fmt::format("ammunition:{}", index));
    DrawPrice(row, product.Price(rounds), product.pearls);
    if (controls.AnimatedButton(BuyButton(row), BuyCaption, MarketStyle::ActionSize))
        Market().BuyAmmunition(std::string(product.code), rounds);
}

// Two tables share this tab, packs first. Its row count in `Categories` must stay the sum of both,
// now 2 + 3 = 5.
void MarketHud::DrawWeaponRow(Rect row, int index) {
    if (index < std::ssize(PackOffers)) {
        const PackOffer& offer = PackOffers[index];
        DrawSupplyCard(row,
                       {offer.icon, PowderIcon, offer.name, offer.description, StockLine((Market().*offer.stock)())});
        // Packs, equipment and pirates share the `product:` prefix, so their names must differ for
        // each to keep its own key.
        const int packs = Quantity(row, fmt::format("product:{}", offer.name));
        // Widened before multiplying: 50,000 times 50,000 is 2.5 billion, more than a 32-bit int
        // can hold.
        DrawPrice(row, int64_t{offer.product.packagePrice} * packs, offer.product.pearls);
        if (controls.AnimatedButton(BuyButton(row), BuyCaption, MarketStyle::ActionSize))
            Market().BuyPearls(std::string(offer.product.code), packs);
        return;
    }

    // Equipment goes on where the packs end: row 3, less the two packs, is entry 1, the pistol.
    const EquipmentOffer& offer = EquipmentOffers[index - std::ssize(PackOffers)];
    DrawSupplyCard(row, {offer.icon, PowderIcon, offer.name, offer.description, StockLine((Crew().*offer.stock)())});
    const int units = Quantity(row, fmt::format("product:{}", offer.name));
    DrawPrice(row, int64_t{offer.equipment.price} * units, false);
    if (controls.AnimatedButton(BuyButton(row), BuyCaption, MarketStyle::ActionSize)) BuyUnits(offer.buy, units);
}

// Power and protection are read from the rank, so this description follows the rules. The stock
// line sets the number of this rank beside the total of pirates and the capacity they share.
void MarketHud::DrawPirateRow(Rect row, int index) {
    const PirateOffer& offer = PirateOffers[index];
    const PirateRank& rank = CrewRules::Rank(offer.type);
    CrewSystem& crew = Crew();
    DrawSupplyCard(
        row,
        {offer.icon, CrewIcon, offer.name, fmt::format("{} saldırı • {} savunma", rank.power, rank.protection),
         fmt::format("Gemide: {}  •  Toplam: {}/{}", crew.PirateCount(offer.type), crew.Pirates(), crew.Capacity())});
    const int pirates = Quantity(row, fmt::format("product:{}", offer.name));
    DrawPrice(row, int64_t{rank.price} * pirates, false);
    // Hiring takes the whole number in one call, unlike equipment. Capacity is only shown here;
    // the number entered is passed on as it is.
    if (controls.AnimatedButton(BuyButton(row), BuyCaption, MarketStyle::ActionSize))
        crew.HirePirates(offer.type, pirates);
}

void MarketHud::DrawCrewRow(Rect row, int index) {
    const LevelOffer& offer = LevelOffers[index];
    const int level = (Crew().*offer.level)();
    const bool full = level >= offer.maximum;
    // Holds to the end of the method, so at the top level the quantity field and the button are
    // both disabled.
    const GuiEnabledIf canRise(!full);
    DrawShipCard(row, {CrewIcon, "", offer.name, fmt::format("SV.{}/{} • {}", level, offer.maximum, offer.gain)});
    // Never asks for more levels than are left: at level 3 of 5 an entry of 4 becomes 2, and both
    // the price and the purchase use that 2. At the maximum nothing is left, and the loop in
    // `BuyUnits` would not run.
    const int steps = std::min(Quantity(row, fmt::format("crew:{}", index)), offer.maximum - level);
    if (full)
        DrawPriceNote(row, "MAX");
    else
        DrawPrice(row, offer.price(level, steps), false);
    if (controls.AnimatedButton(BuyButton(row), full ? "MAKSİMUM" : BuyCaption, MarketStyle::ActionSize))
        BuyUnits(offer.buy, steps);
}

/// The crew takes one purchase at a time, so each unit waits for the one before; the first refusal ends the run.
Task<> MarketHud::BuyUnits(CrewPurchase purchase, int units) {
    // Kept as a copy to compare against, since the session may change while a purchase is under
    // way.
    const std::string buyer = Online::GameSession::PlayerId();
    for (int unit = 0; unit < units; ++unit) {
        const bool bought = co_await (Crew().*purchase)();
        // Checked after every wait: the panel may be gone or another player signed in by then, and
        // the remaining units must not be bought on that player's account. Units already bought
        // stay bought.
        if (!bought || !IsAlive() || Online::GameSession::PlayerId() != buyer) co_return;
    }
}

void MarketHud::DrawCrewCapacity() const {
    // Uses `Get` and not `Crew()`, so a missing system shows as unknown figures and a loading line
    // instead of zeros.
    const auto* crew = Owner().Get<CrewSystem>();
    DrawCapacity(CrewIcon, "", crew ? std::optional(crew->Pirates()) : std::nullopt, crew ? crew->Capacity() : 0,
                 "Gemideki toplam korsan / mürettebat kapasitesi.");
    LocalizedGUI::Label(MarketLayout::CannonStatus,
                        crew ? fmt::format("Bordalama gücü: {}  •  Savunma: {}", Text::Amount(crew->BoardingPower()),
                                           Text::Amount(crew->BoardingProtection()))
                             : "Mürettebat yükleniyor...",
                        MarketStyle::Centred);
}

void MarketHud::DrawAuctionNotice(Rect area) {
    // The width gives up twice the left offset, which centres the box: 120 on the left and 240 off
    // the width leave 120 on the right. The text below does the same with 160 and 320.
    LocalizedGUI::Label(area.Sub(120, 145, area.width - 240, 54), "İHALE SALONU", MarketStyle::Title);
    LocalizedGUI::Label(
        area.Sub(160, 205, area.width - 320, 80),
        "HENÜZ KULLANILAMIYOR\nİhale ve teklif sunucusu bağlı değil. Bu bölümden altın veya inci harcanmaz.",
        MarketStyle::Centred);
}

}
