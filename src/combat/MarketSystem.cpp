/*
 * Keeps a ship's ammunition, powder and cebe in one MarketState, and lets fights spend them, loot
 * and packages raise them, and a restore replace them. Two tables of member pointers, SpecialShots
 * and the Consumable constants, let the same few lines of code serve several counters. A restore
 * first makes the counts valid and then settles the loadout and the selected shot, since both
 * depend on what the new state holds. Most player actions leave their outcome in lastMessage,
 * where a later step overwrites an earlier one, so the order of the calls decides which text
 * stays.
 */
#include "combat/MarketSystem.h"

#include "combat/CannonBatterySystem.h"
#include "combat/PlayerProgression.h"
#include "combat/ShipCombatController.h"
#include "combat/ShipInventory.h"
#include "combat/ShipUpgradeSystem.h"
#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/Saturate.h"
#include "engine/core/Entity.h"
#include "online/backend/records/EconomyRecords.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

struct SpecialShot {
    // A pointer to a member, so one table row can read and write its counter in whichever
    // MarketState it is applied to.
    int MarketState::* stock;
    std::string_view displayName;
    std::string_view emptyText;
    // The amount is written out in the text and not taken from packageSize, so a change of the
    // package size needs a change here too.
    std::string_view packageText;
};

// From AmmunitionType::Iron on.
constexpr SpecialShot SpecialShots[] = {
    {&MarketState::iron, "DEMİR GÜLLE", "Demir gülle stoğun yok.", "+100 Demir gülle alındı ve seçildi."},
    {&MarketState::chain, "DİREK KIRAN", "Direk Kıran stoğun yok.", "+50 Direk Kıran alındı ve seçildi."},
    {&MarketState::admiral, "AMİRAL GÜLLESİ", "Amiral Güllesi stoğun yok.", "+50 Amiral Güllesi alındı ve seçildi."},
    {&MarketState::dragonFire, "EJDER ATEŞİ GÜLLESİ", "Ejder Ateşi Güllesi stoğun yok.",
     "+50 Ejder Ateşi Güllesi alındı ve seçildi."},
    {&MarketState::healing, "ŞİFA GÜLLESİ", "Şifa Güllesi stoğun yok.", "+50 Şifa Güllesi alındı ve seçildi."},
};

const SpecialShot* FindSpecial(AmmunitionType type) {
    // Basic has no row, hence the shift by one: Iron, with value 1, finds row 0. The rows must
    // stay in the order of the enum, or a shot would draw on another shot's stock.
    return IsSpecial(type) ? &SpecialShots[static_cast<int>(type) - 1] : nullptr;
}

/// A stock that the captain switches on, and that is then used up one at a time.
struct Consumable {
    int MarketState::* stock;
    bool MarketState::* active;
    std::string_view emptyText, offText, onText, usedUpText;

    // Flips the switch only while there is stock. With a stock of 0 the switch ends up off
    // whatever it was before, and the text says that the stock is empty.
    [[nodiscard]] std::string_view Toggle(MarketState& state) const {
        state.*active = state.*stock > 0 && !(state.*active);
        if (state.*stock <= 0) return emptyText;
        return state.*active ? onText : offText;
    }

    bool Use(MarketState& state, std::string& message) const {
        if (!(state.*active) || state.*stock <= 0) return false;
        // The last unit still takes effect: a stock of 1 drops to 0, the switch goes off and the
        // message is set, yet the call returns true. While units remain, the message is left as it
        // was.
        if (--(state.*stock) == 0) {
            state.*active = false;
            message = usedUpText;
        }
        return true;
    }
};

constexpr Consumable PowderBarrels{&MarketState::powder, &MarketState::gunpowderActive,   "Barut stoğun yok.",
                                   "Barut kapatıldı.",   "Barut aktif: top hasarı +%10.", "Barut tükendi."};
constexpr Consumable CebeCharges{&MarketState::cebe,
                                 &MarketState::cebeActive,
                                 "Cebe stoğun yok.",
                                 "Cebe kapatıldı.",
                                 "Cebe aktif: gelen hasarın %10'u absorbe edilir.",
                                 "Cebe tükendi."};

struct Loadout {
    std::string_view name;
    float damageBonus;
    float reloadMultiplier;
};

// A value other than Light or Heavy gets the neutral figures: no bonus and a multiplier of 1.
Loadout FiguresOf(CannonLoadout loadout) {
    if (loadout == CannonLoadout::Light) return {"Light", 2, 0.82f};
    if (loadout == CannonLoadout::Heavy) return {"Heavy", 8, 1.2f};
    return {"Standard", 0, 1};
}

bool Owns(const MarketState& state, CannonLoadout loadout) {
    // Each half can fail only for its own loadout, so Standard passes both and is owned by
    // everyone. Light with state.light false fails the first half.
    return (loadout != CannonLoadout::Light || state.light) && (loadout != CannonLoadout::Heavy || state.heavy);
}

}

void MarketSystem::OnCreate() {
    // ApplyAuthoritativeInventory and the firing code look the battery up on the ship, so it has
    // to exist before they run.
    Owner().Ensure<CannonBatterySystem>();
}

PlayerProgression* MarketSystem::Progression() const {
    return Owner().Get<PlayerProgression>();
}

std::string_view MarketSystem::CannonDisplayName(CannonType type) {
    if (type == CannonType::Yagmaci) return "Yağmacı Topu";
    return type == CannonType::KalyonKiran ? "Kalyon Kıran" : "Pruva Topu";
}

int MarketSystem::AmmunitionStock(AmmunitionType type) const {
    const SpecialShot* shot = FindSpecial(type);
    // Basic shot has no counter. The maximum lets it pass every stock check without a special
    // case.
    return shot ? state.*shot->stock : INT32_MAX;
}

int MarketSystem::SelectedAmmunitionStock() const {
    // The -1 keeps endless basic shot apart from a special shot that has run out, which gives 0.
    return IsSpecial(state.ammunition) ? AmmunitionStock(state.ammunition) : -1;
}

std::string_view MarketSystem::SelectedAmmunitionName() const {
    const SpecialShot* shot = FindSpecial(state.ammunition);
    return shot ? shot->displayName : "DÖKÜM GÜLLE";
}

bool MarketSystem::SelectAmmunition(AmmunitionType type) {
    if (AmmunitionStock(type) <= 0) {
        // No null check is needed: Basic reports INT32_MAX, so only a special type, which has a
        // row, can get here.
        lastMessage = FindSpecial(type)->emptyText;
        return false;
    }
    state.ammunition = type;
    lastMessage = fmt::format("{} gülle seçildi.", SelectedAmmunitionName());
    return true;
}

void MarketSystem::CycleAmmunition() {
    // The modulo leads from the last type back to the first. The step goes through
    // SelectAmmunition, so its stock check and messages apply here as well.
    SelectAmmunition(AllAmmunitionTypes[(static_cast<size_t>(state.ammunition) + 1) % AllAmmunitionTypes.size()]);
}

void MarketSystem::ToggleGunpowder() {
    lastMessage = PowderBarrels.Toggle(state);
}

void MarketSystem::ToggleCebe() {
    lastMessage = CebeCharges.Toggle(state);
}

float MarketSystem::ConsumeGunpowderDamageMultiplier() {
    // Takes one barrel a call, however many cannons fire, so call it once for each salvo. Without
    // an active barrel the factor is 1 and nothing is used up.
    return PowderBarrels.Use(state, lastMessage) ? BroadsideRules::GunpowderMultiplier : 1;
}

float MarketSystem::AbsorbIncomingDamage(float incomingDamage) {
    // The damage is tested first, so a hit of 0 or less never costs a charge.
    const bool absorbed = incomingDamage > 0 && CebeCharges.Use(state, lastMessage);
    return absorbed ? incomingDamage * BroadsideRules::CebeMultiplier : incomingDamage;
}

BroadsideShot MarketSystem::ConsumeBroadside(int amount) {
    const BroadsideShot shot = BroadsideRules::Consume(state.ammunition, AmmunitionStock(state.ammunition), amount);
    // Has to come before the assignment below, which would make the two types equal and hide the
    // switch.
    if (shot.ammunition != state.ammunition) lastMessage = "Cephane yetersiz; Döküm Gülleye geçildi.";
    state.ammunition = shot.ammunition;
    // The rounds come off the type that was really fired, not the one that was selected. For Basic
    // there is no row and nothing to subtract.
    if (const SpecialShot* special = FindSpecial(shot.ammunition)) state.*special->stock -= shot.roundsUsed;
    return shot;
}

void MarketSystem::Equip(CannonLoadout loadout) {
    if (!Owns(state, loadout)) return;
    // The choice is stored even on a ship without a ShipCombatController; only the figures and the
    // message are skipped then.
    state.equipped = loadout;
    auto* combat = Owner().Get<ShipCombatController>();
    if (!combat) return;
    const Loadout figures = FiguresOf(loadout);
    combat->ApplyMarketCannon(figures.damageBonus, figures.reloadMultiplier);
    lastMessage = fmt::format("{} top kuşanıldı.", figures.name);
}

void MarketSystem::RestoreAccountState(const MarketState& saved) {
    state = saved;
    // A negative count becomes 0: -3 iron is stored as 0, while 40 stays 40.
    for (const SpecialShot& shot : SpecialShots) state.*shot.stock = std::max(state.*shot.stock, 0);
    // The loop copies the two constants, but their member pointers still lead into this state. An
    // empty stock must not keep its switch on.
    for (const Consumable& consumable : {PowderBarrels, CebeCharges}) {
        if (state.*consumable.stock > 0) continue;
        state.*consumable.stock = 0;
        state.*consumable.active = false;
    }
    // Equip ignores a loadout that isn't owned, so the fallback is chosen here. It is called even
    // when the loadout stays the same, because the combat controller needs the figures again.
    Equip(Owns(state, state.equipped) ? state.equipped : CannonLoadout::Standard);
    // Basic reports -1 and is simply set to Basic again. A special shot whose restored stock is 0
    // gives way to it.
    if (SelectedAmmunitionStock() <= 0) state.ammunition = AmmunitionType::Basic;
    // Set last, because Equip writes a message of its own.
    lastMessage = RestoredMessage;
}

void MarketSystem::ApplyAuthoritativeInventory(const Online::InventoryState& inventory) {
    // The switches, the loadout and the selected shot are the captain's own choices.
    RestoreAccountState({.iron = inventory.iron,
                         .chain = inventory.chain,
                         .admiral = inventory.admiral,
                         .dragonFire = inventory.dragonFire,
                         .healing = inventory.healing,
                         .powder = inventory.powder,
                         .cebe = inventory.cebe,
                         .gunpowderActive = state.gunpowderActive,
                         .cebeActive = state.cebeActive,
                         .light = inventory.ownsLight,
                         .heavy = inventory.ownsHeavy,
                         .design = inventory.ownsDesign,
                         .equipped = state.equipped,
                         .ammunition = state.ammunition});
    // The ship may lack a hold; the stocks above are restored all the same.
    if (auto* hold = Owner().Get<ShipInventory>()) {
        hold->RestoreState(inventory.cargo, inventory.cannonParts, inventory.armorPlates);
        hold->RestoreMapFragments(inventory.mapRed, inventory.mapBlue, inventory.mapGreen, inventory.mapRedItems,
                                  inventory.mapBlueItems, inventory.mapGreenItems);
    }
    // The battery is restored with the cannon level of the upgrades, or with level 1 on a ship
    // that has none.
    const auto* upgrades = Owner().Get<ShipUpgradeSystem>();
    if (auto* battery = Owner().Get<CannonBatterySystem>())
        battery->RestoreState(upgrades ? upgrades->CannonLevel() : 1, inventory.cannonStored, inventory.cannonEquipped,
                              inventory.cannonLevels);
}

void MarketSystem::AddAmmunition(AmmunitionType type, int amount) {
    // The type must be a special one. Basic has no row, and the null from FindSpecial is not
    // checked here.
    int& stock = state.*FindSpecial(type)->stock;
    stock = AddSaturated(stock, amount);
}

void MarketSystem::GrantBoardingLoot(int ironCannonballs) {
    AddAmmunition(AmmunitionType::Iron, ironCannonballs);
    // Loot of 0 rounds leaves the previous message in place.
    if (ironCannonballs > 0) lastMessage = fmt::format("Ele geçirme ganimeti: +{} demir gülle", ironCannonballs);
}

// Sets no message, so a caller that wants one writes it afterwards, as Grant does. A kind that
// isn't granted is passed as 0.
void MarketSystem::GrantNpcLoot(int iron, int chain, int powder, int cebe) {
    AddAmmunition(AmmunitionType::Iron, iron);
    AddAmmunition(AmmunitionType::Chain, chain);
    state.powder = AddSaturated(state.powder, powder);
    state.cebe = AddSaturated(state.cebe, cebe);
}

void MarketSystem::GrantAmmunition(std::string_view productId, int amount) {
    const auto type = MarketBalanceRules::AmmunitionOf(productId);
    if (!type) return;
    AddAmmunition(*type, amount);
    // Granted shot is selected at once, without the stock check and the message of
    // SelectAmmunition.
    state.ammunition = *type;
}

// A code that matches no branch changes nothing, the message included.
void MarketSystem::Grant(std::string_view productId) {
    if (const auto type = MarketBalanceRules::AmmunitionOf(productId)) {
        GrantAmmunition(productId, MarketBalanceRules::Ammunition(*type)->packageSize);
        lastMessage = FindSpecial(*type)->packageText;
    } else if (productId == MarketBalanceRules::Powder.code) {
        GrantNpcLoot(0, 0, MarketBalanceRules::Powder.packageSize, 0);
        lastMessage = "+10 Barut alındı.";
    } else if (productId == MarketBalanceRules::Cebe.code) {
        GrantNpcLoot(0, 0, 0, MarketBalanceRules::Cebe.packageSize);
        lastMessage = "+10 Cebe alındı.";
    } else if (productId == "light") {
        // Ownership comes first, or Equip would refuse the loadout. The purchase text follows
        // Equip, to replace the message set there.
        state.light = true;
        Equip(CannonLoadout::Light);
        lastMessage = "Hafif top alındı ve kuşanıldı.";
    } else if (productId == "heavy") {
        state.heavy = true;
        Equip(CannonLoadout::Heavy);
        lastMessage = "Ağır top alındı ve kuşanıldı.";
    } else if (productId == "design") {
        state.design = true;
        lastMessage = "Gemi tasarımı koleksiyona eklendi.";
    }
}

}
