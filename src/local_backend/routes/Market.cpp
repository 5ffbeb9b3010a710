/*
 * Sells products, rearranges and upgrades cannons, and raises ship upgrade tiers. Each route
 * validates the request, then does its work inside the captain's Once under the operation id, and
 * reads balance and stock again for the answer. State is loaded as a copy, changed and saved at
 * the end, so a refusal on the way leaves the stored inventory or upgrades as they were. Stock
 * converts between the inventory record and the CannonBattery that holds the cannon rules.
 */
#include "local_backend/routes/Market.h"

#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "local_backend/Stock.h"

#include <algorithm>
#include <fmt/format.h>

namespace Galeborne::LocalBackend::Market {

using namespace Combat;
using namespace Online;

namespace {

struct Label {
    std::string_view code;
    std::string_view name;
};

/// What the logbook calls each product.
constexpr Label ProductLabels[] = {
    {"iron", "Demir gülle"},
    {"chain", "Direk Kıran"},
    {"admiral", "Amiral Güllesi"},
    {"dragon_fire", "Ejder Ateşi Güllesi"},
    {"healing", "Şifa Güllesi"},
    {"powder", "Barut"},
    {"cebe", "Cebe"},
    {"cannon_0", "Pruva Topu"},
    {"cannon_2", "Yağmacı Topu"},
    {"cannon_3", "Kalyon Kıran"},
};

struct Track {
    std::string_view code;
    std::string_view name;
    // Points to the UpgradeState field that holds this track's tier, which lets Upgrade handle all
    // the tracks with the same code.
    int32_t UpgradeState::* tier;
};

constexpr Track Tracks[] = {
    {"hull", "Gövde", &UpgradeState::hull},
    {"cannon", "Güverte", &UpgradeState::cannon},
    {"sail", "Yelken", &UpgradeState::sail},
};

// Falls back to the product code, so a product without a label still gets a readable logbook line.
std::string_view NameOf(const MarketProduct& product) {
    const Label* label = std::ranges::find(ProductLabels, product.code, &Label::code);
    return label == std::end(ProductLabels) ? product.code : label->name;
}

int CannonCapacity(const Captain& captain) {
    const auto upgrades = captain.Load<UpgradeState>();
    return CannonBattery::Capacity(upgrades.cannon, upgrades.gunneryPoints);
}

void Deliver(Captain& captain, std::string_view productCode, int units) {
    auto inventory = captain.Load<InventoryState>();
    // Cannons go through the battery, which is given the ship's capacity; anything else is a plain
    // supply counter.
    if (const auto cannon = MarketBalanceRules::CannonOf(productCode)) {
        CannonBattery battery = Stock::Battery(inventory);
        battery.Add(*cannon, units, CannonCapacity(captain));
        Stock::SetBattery(inventory, battery);
    } else {
        // Starts from a blank inventory with a single supply set, so that Stock::Add merges just
        // this purchase into what the captain owns. The code has to be a supply that Stock knows,
        // because the pointer is dereferenced unchecked.
        InventoryState goods;
        *Stock::Supply(goods, productCode) = units;
        Stock::Add(inventory, goods);
    }
    captain.Save(inventory);
}

void UpgradeCannons(Captain& captain, CannonBattery& battery, CannonType type) {
    // Read before Upgrade changes the battery, because title and price are both worked out from
    // the old level. Going from level 2 to 3 costs three times CannonUpgradeGold.
    const int level = battery.upgradeLevels[static_cast<size_t>(type)];
    Require(level < CannonCombatMath::MaximumUpgradeLevel, Conflict, "Bu top türü maksimum seviyede.");
    Require(battery.Upgrade(type), Conflict, "Geliştirmek için bu top türüne sahip olmalısın.");
    captain.Book({.category = Category::Economy,
                  .title = "Top geliştirmesi",
                  .details = fmt::format("{} • Kademe {}", NameOf(*MarketBalanceRules::Cannon(type)), level + 1),
                  .gold = -int64_t{Tuning::CannonUpgradeGold} * (level + 1)});
}

/// The client reports the amount that it asked for as done, so an action happens in full or not at all.
void Rearrange(Captain& captain, CannonBattery& battery, const CannonActionBody& body) {
    const auto type = static_cast<CannonType>(body.cannonType);
    const auto slot = static_cast<size_t>(type);
    if (body.action == "equip") {
        const int capacity = CannonCapacity(captain);
        // Both limits are checked before Equip is called. With 5 cannons in store and 3 free
        // slots, a request for 4 is refused rather than cut down to 3.
        Require(body.amount <= battery.inventory[slot], Conflict, "Depoda bu kadar top yok.");
        Require(body.amount <= battery.FreeSlots(capacity), Conflict, "Yeterli boş top yuvası yok.");
        battery.Equip(type, body.amount, capacity);
    } else if (body.action == "unequip") {
        Require(body.amount <= battery.equipped[slot], Conflict, "Bu adette takılı top yok.");
        battery.Unequip(type, body.amount);
    } else if (body.action == "discard") {
        RequireRange(body.amount, 1, CannonBattery::MaximumDiscard);
        // Discard works on the caller's copy of the battery. If the check after it finds no cannon
        // left, the refusal comes before CannonAction saves, and the stored cannons remain.
        Require(battery.Discard(type, body.amount), Conflict, "Bu adette takılı top yok. Hiçbir top silinmedi.");
        // Without a cannon and without gold a captain could never fight again.
        Require(battery.EquippedCount() > 0 || CannonBattery::Sum(battery.inventory) > 0, Conflict,
                "Gemide en az bir top kalmalı.");
    } else {
        RequireValid(body.action == "upgrade");
        UpgradeCannons(captain, battery, type);
    }
}

}

PurchaseResponse Purchase(Call& call) {
    const auto body = call.Body<PurchaseBody>();
    const MarketProduct* product = MarketBalanceRules::Find(body.productCode);
    Require(product != nullptr, BadRequest, "Bu ürün satışta değil.");
    // Zero is allowed and stands for one package, as resolved below. Negative amounts must not
    // pass, since they would turn the price into a credit.
    RequireRange(body.amount, 0, MarketBalanceRules::MaximumAmount);

    Captain& captain = call.Player();
    captain.Once("purchase", body.operationId, [&] {
        const int units = body.amount == 0 ? product->packageSize : body.amount;
        // Priced for the resolved number of units, which is also the number delivered, and charged
        // in one currency: pearls if the product is marked so, otherwise gold.
        const int64_t price = product->Price(units);
        captain.Book({.category = Category::Economy,
                      .title = "Market alışverişi",
                      .details = fmt::format("{} × {}", NameOf(*product), units),
                      .gold = product->pearls ? 0 : -price,
                      .pearls = product->pearls ? -price : 0});
        Deliver(captain, product->code, units);
    });
    return {captain.Balance(), captain.Load<InventoryState>()};
}

PurchaseResponse CannonAction(Call& call) {
    const auto body = call.Body<CannonActionBody>();
    // Rearrange uses the type as an array index, so an undefined value has to be stopped here.
    RequireValid(IsDefined(static_cast<CannonType>(body.cannonType)));
    // Applies to every action: an "upgrade" must also carry an amount of at least 1, although it
    // doesn't use it.
    RequireRange(body.amount, 1, MarketBalanceRules::MaximumAmount);

    Captain& captain = call.Player();
    captain.Once("cannons", body.operationId, [&] {
        auto inventory = captain.Load<InventoryState>();
        CannonBattery battery = Stock::Battery(inventory);
        Rearrange(captain, battery, body);
        Stock::SetBattery(inventory, battery);
        captain.Save(inventory);
    });
    return {captain.Balance(), captain.Load<InventoryState>()};
}

UpgradeResponse Upgrade(Call& call) {
    const auto body = call.Body<UpgradeBody>();
    const Track* track = std::ranges::find(Tracks, body.upgradeCode, &Track::code);
    Require(track != std::end(Tracks), BadRequest, "Bu geliştirme artık kendi uzmanlık bölümünden yapılır.");

    Captain& captain = call.Player();
    captain.Once("upgrade", body.operationId, [&] {
        auto upgrades = captain.Load<UpgradeState>();
        // A reference into the loaded copy, so the increment below changes what Save writes. The
        // increment must stay after Book, which takes both the price and the announced tier from
        // the old value.
        int32_t& tier = upgrades.*track->tier;
        Require(tier < ShipUpgradeRules::MaximumTier, Conflict, "Bu geliştirme maksimum kademede.");
        // The message uses one number for both tier and player level: a captain at tier 4 is told
        // that tier 5 needs level 5.
        Require(tier < ShipUpgradeRules::MaximumAllowedTier(captain.Level()), Conflict,
                fmt::format("Kademe {0} için oyuncu seviyesi {0} gerekli.", tier + 1));
        captain.Book({.category = Category::Economy,
                      .title = "Tersane geliştirmesi",
                      .details = fmt::format("{} • Kademe {}", track->name, tier + 1),
                      .pearls = -MarketBalanceRules::UpgradePearls(track->code, tier)});
        ++tier;
        captain.Save(upgrades);
    });
    return {captain.Balance(), captain.Load<UpgradeState>(), captain.Load<InventoryState>()};
}

}
