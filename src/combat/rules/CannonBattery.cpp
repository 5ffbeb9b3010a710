/*
 * Keeps the counts of stored and mounted cannons and moves them between the two without exceeding
 * a capacity that the caller passes in. Folded builds a battery from outside data by merging slots
 * onto three types; the operations then work on that state. Equip, Unequip and ClampEquipment
 * share Move, which keeps the total unless the receiving count saturates.
 */
#include "combat/rules/CannonBattery.h"

#include "combat/rules/Saturate.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "combat/rules/SkillRules.h"

#include <algorithm>
#include <stdexcept>

namespace Galeborne::Combat {
namespace {

constexpr std::array CapacityByTier = {35, 40, 46, 52, 59, 66, 74, 82, 91, 100};
// Slot 1 joins 2, and slots 4 to 6 join 3; 0, 2 and 3 stay where they are.
constexpr CannonSlots FoldTarget = {0, 2, 2, 3, 3, 3, 3};

bool IsSlot(int slot) {
    return slot >= 0 && slot < CannonSlotCount;
}

// Moves up to amount and reports false if nothing could move, so a partial move counts as success.
bool Move(CannonSlots& from, CannonSlots& to, int slot, int amount) {
    if (!IsSlot(slot)) return false;
    const int moved = std::min(amount, from[slot]);
    if (moved <= 0) return false;
    from[slot] -= moved;
    to[slot] = AddSaturated(to[slot], moved);
    return true;
}

}

int CannonBattery::Capacity(int deckTier, int gunneryPoints) {
    return CapacityByTier[ShipUpgradeRules::ClampTier(deckTier) - 1] + SkillRules::ClampPoints(gunneryPoints);
}

// Entries of 3 and 4 in slots 1 and 2 become 7 in slot 2 as counts, but 4 as levels.
CannonSlots CannonBattery::CopyArray(CannonSpan source, bool levels) {
    CannonSlots folded{};
    for (int slot = 0; slot < CannonSlotCount; ++slot) {
        const int value = CannonCombatMath::Count(source, slot);
        int32_t& target = folded[FoldTarget[slot]];
        if (levels)
            target = std::max(target, value);
        else if (value > INT32_MAX - target)
            throw std::overflow_error("A cannon count exceeds 32 bits.");
        else
            target += value;
    }
    return folded;
}

CannonBattery CannonBattery::Folded(CannonSpan stored, CannonSpan mounted, CannonSpan upgrades) {
    CannonBattery battery{CopyArray(stored, false), CopyArray(mounted, false), CopyArray(upgrades, true)};
    for (int32_t& level : battery.upgradeLevels) level = std::min(level, CannonCombatMath::MaximumUpgradeLevel);
    return battery;
}

int CannonBattery::Sum(CannonSpan values) {
    int sum = 0;
    for (const int32_t value : values) sum = AddSaturated(sum, value);
    return sum;
}

// An overfull deck has 0 free slots, not a negative number.
int CannonBattery::FreeSlots(int capacity) const {
    return std::max(0, capacity - EquippedCount());
}

// With 5 new cannons and 2 free slots, 2 are mounted and 3 are stored.
void CannonBattery::Add(CannonType type, int amount, int capacity) {
    const int slot = static_cast<int>(type);
    if (!IsSlot(slot) || amount <= 0) return;
    const int mounted = std::min(amount, FreeSlots(capacity));
    equipped[slot] += mounted;
    inventory[slot] = AddSaturated(inventory[slot], amount - mounted);
}

bool CannonBattery::Equip(CannonType type, int amount, int capacity) {
    // A full deck makes the amount 0, which Move reports as false.
    return Move(inventory, equipped, static_cast<int>(type), std::min(amount, FreeSlots(capacity)));
}

bool CannonBattery::Unequip(CannonType type, int amount) {
    return Move(equipped, inventory, static_cast<int>(type), amount);
}

// Takes from the mounted cannons alone and is all or nothing, unlike Unequip.
bool CannonBattery::Discard(CannonType type, int amount) {
    const int slot = static_cast<int>(type);
    if (!IsSlot(slot) || amount <= 0 || equipped[slot] < amount) return false;
    equipped[slot] -= amount;
    return true;
}

bool CannonBattery::Upgrade(CannonType type) {
    const int slot = static_cast<int>(type);
    if (!IsSlot(slot) || upgradeLevels[slot] >= CannonCombatMath::MaximumUpgradeLevel) return false;
    // The type must be owned, but whether it is stored or mounted makes no difference.
    if (inventory[slot] <= 0 && equipped[slot] <= 0) return false;
    ++upgradeLevels[slot];
    return true;
}

void CannonBattery::ClampEquipment(int capacity) {
    // The excess is counted anew for each slot, and Move does nothing once it reaches 0. With 30
    // of type 0, 10 of type 3 and a capacity of 35, 5 of type 3 go to storage.
    for (int slot = CannonSlotCount - 1; slot >= 0; --slot) Move(equipped, inventory, slot, EquippedCount() - capacity);
}

}
