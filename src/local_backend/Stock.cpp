/*
 * Converts between stored records and the rules' types, and adds gains to an inventory. `Rounds`,
 * `Supply`, `Fragments` and `Maps` pick the field that belongs to a type, code or colour and hand
 * it out for writing in place, so their results last no longer than the inventory passed in. The
 * battery and roster pairs copy instead: a change to the copy reaches the record only through the
 * matching setter.
 */
#include "local_backend/Stock.h"

#include "combat/rules/MarketBalanceRules.h"
#include "combat/rules/Saturate.h"
#include "combat/rules/StartingKit.h"

namespace Galeborne::LocalBackend::Stock {

using namespace Combat;
using Online::InventoryState;
using Quests::BonusMapKind;
using Quests::BonusMapRules;

void Add(InventoryState& inventory, const InventoryState& gain) {
    using I = InventoryState;
    // These three share the hold, and `used` is counted anew each time, so the order decides who
    // gets the last room. With 10 free, a gain of 6 cargo, 6 parts and 2 plates adds 6, 4 and 0;
    // the rest is lost.
    for (const auto count : {&I::cargo, &I::cannonParts, &I::armorPlates}) {
        const int used = inventory.cargo + inventory.cannonParts + inventory.armorPlates;
        // The inner `max` keeps the upper bound at 0 when the hold is already over capacity, as
        // `clamp` needs bounds in order. A negative gain adds nothing.
        inventory.*count += std::clamp(gain.*count, 0, std::max(StartingKit::HoldCapacity - used, 0));
    }
    for (const auto count :
         {&I::iron, &I::chain, &I::admiral, &I::dragonFire, &I::healing, &I::repairKits, &I::powder, &I::cebe,
          &I::mapRed, &I::mapBlue, &I::mapGreen, &I::mapRedItems, &I::mapBlueItems, &I::mapGreenItems})
        inventory.*count = AddSaturated(inventory.*count, gain.*count);

    // Must follow the loop above, which adds the new fragments. At a cost of 10, for example, 23
    // fragments would become 2 maps and leave 3.
    for (const BonusMapKind& kind : {BonusMapRules::Green, BonusMapRules::Blue, BonusMapRules::Red}) {
        int32_t& fragments = Fragments(inventory, kind);
        int32_t& maps = Maps(inventory, kind);
        maps = AddSaturated(maps, fragments / kind.mapCost);
        fragments %= kind.mapCost;
    }
}

int32_t* Rounds(InventoryState& inventory, AmmunitionType type) {
    switch (type) {
    case AmmunitionType::Iron: return &inventory.iron;
    case AmmunitionType::Chain: return &inventory.chain;
    case AmmunitionType::Admiral: return &inventory.admiral;
    case AmmunitionType::DragonFire: return &inventory.dragonFire;
    case AmmunitionType::Healing: return &inventory.healing;
    case AmmunitionType::Basic: break;
    }
    return nullptr;
}

int32_t* Supply(InventoryState& inventory, std::string_view productCode) {
    if (productCode == MarketBalanceRules::Powder.code) return &inventory.powder;
    if (productCode == MarketBalanceRules::Cebe.code) return &inventory.cebe;
    // A code that names no ammunition is treated as basic shot, for which `Rounds` gives null.
    return Rounds(inventory, MarketBalanceRules::AmmunitionOf(productCode).value_or(AmmunitionType::Basic));
}

// Any colour other than red or blue falls to green, here and in `Maps`.
int32_t& Fragments(InventoryState& inventory, const BonusMapKind& kind) {
    if (kind.color == BonusMapRules::Red.color) return inventory.mapRed;
    return kind.color == BonusMapRules::Blue.color ? inventory.mapBlue : inventory.mapGreen;
}

int32_t& Maps(InventoryState& inventory, const BonusMapKind& kind) {
    if (kind.color == BonusMapRules::Red.color) return inventory.mapRedItems;
    return kind.color == BonusMapRules::Blue.color ? inventory.mapBlueItems : inventory.mapGreenItems;
}

CannonBattery Battery(const InventoryState& inventory) {
    return CannonBattery::Folded(inventory.cannonStored, inventory.cannonEquipped, inventory.cannonLevels);
}

void SetBattery(InventoryState& inventory, const CannonBattery& battery) {
    inventory.cannonStored.assign(battery.inventory.begin(), battery.inventory.end());
    inventory.cannonEquipped.assign(battery.equipped.begin(), battery.equipped.end());
    inventory.cannonLevels.assign(battery.upgradeLevels.begin(), battery.upgradeLevels.end());
}

// The boarding points come from the upgrades record, so `SetRoster` does not write them back.
CrewRoster Roster(const Online::CrewState& crew, const Online::UpgradeState& upgrades) {
    return {.ranks = {crew.pirateRookie, crew.pirateRaider, crew.pirateSeaWolf, crew.pirateElite},
            .swords = crew.swords,
            .pistols = crew.pistols,
            .armor = crew.armor,
            .officerLevel = crew.officerLevel,
            .quartersLevel = crew.quartersLevel,
            .fighterSkillPoints = upgrades.boardingPoints};
}

void SetRoster(Online::CrewState& crew, const CrewRoster& roster) {
    // The names bind by position and must keep the order in which `Roster` fills `ranks`.
    const auto [rookies, raiders, seaWolves, elites] = roster.ranks;
    // The whole record is replaced, so a field left out here would fall back to its default. That
    // is why `revision` is carried over from the old record, while `pirates` is worked out anew
    // from the roster.
    crew = {.pirates = roster.Pirates(),
            .pirateRookie = rookies,
            .pirateRaider = raiders,
            .pirateSeaWolf = seaWolves,
            .pirateElite = elites,
            .swords = roster.swords,
            .pistols = roster.pistols,
            .armor = roster.armor,
            .officerLevel = roster.officerLevel,
            .quartersLevel = roster.quartersLevel,
            .revision = crew.revision};
}

}
