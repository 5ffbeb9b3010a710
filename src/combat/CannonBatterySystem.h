/*
 * Declares the component that holds the player's cannons, mounted and stored, with their upgrade
 * levels. Capacity is worked out on each call instead of being kept, so the mounted count can
 * stand above it until ClampEquipment runs. Operations that fill slots are given that capacity
 * here, since the battery itself does not know it.
 */
#pragma once

#include "combat/rules/CannonBattery.h"
#include "engine/core/Component.h"

namespace Galeborne::Combat {

/// The cannons of the player's ship, and the salvo that they fire.
class CannonBatterySystem : public Component {
public:
    /// As in CannonCombatMath, after folding the arrays onto the three named types.
    [[nodiscard]] static float FleetReload(CannonSpan counts, CannonSpan levels);
    [[nodiscard]] static float FleetCritical(CannonSpan counts);

    [[nodiscard]] int CapacityTier() const { return capacityTier; }
    [[nodiscard]] int SkillCapacityBonus() const { return skillCapacityBonus; }
    [[nodiscard]] int Capacity() const { return CannonBattery::Capacity(capacityTier, skillCapacityBonus); }
    [[nodiscard]] int EquippedCount() const { return cannons.EquippedCount(); }
    [[nodiscard]] int FreeSlots() const { return cannons.FreeSlots(Capacity()); }

    // The snapshots are returned by value, so changing one does not touch the battery.
    [[nodiscard]] CannonSlots InventorySnapshot() const { return cannons.inventory; }
    [[nodiscard]] CannonSlots EquippedSnapshot() const { return cannons.equipped; }
    [[nodiscard]] CannonSlots UpgradeSnapshot() const { return cannons.upgradeLevels; }

    /// Mounted cannons of one type.
    [[nodiscard]] int Count(CannonType type) const;
    // Cannons in the inventory; the mounted ones are not included.
    [[nodiscard]] int Stored(CannonType type) const;
    [[nodiscard]] int UpgradeLevel(CannonType type) const;
    [[nodiscard]] float UnitDamage(CannonType type) const;
    [[nodiscard]] float UnitReload(CannonType type) const;
    [[nodiscard]] float UnitAccuracy(CannonType type) const;

    [[nodiscard]] float BaseSalvoDamage() const;
    [[nodiscard]] float ShipDamageMultiplier() const;
    [[nodiscard]] float WeightedReload() const;
    [[nodiscard]] float CriticalProbability() const;

    // The default sets no practical limit on the number of cannons.
    [[nodiscard]] SalvoRoll RollSalvo(int maximumCannons = INT32_MAX) const;
    [[nodiscard]] bool RollCritical() const;

    void SetCapacityTier(int tier);
    void SetSkillCapacityBonus(int points);
    // Replaces counts, levels and tier together, and mounts the starters if no cannon is left
    // after that.
    void RestoreState(int tier, CannonSpan stored, CannonSpan mounted, CannonSpan upgrades);
    void AddCannons(CannonType type, int amount, bool autoEquip);

    /// Fills every slot with one type, conjuring the cannons that are missing.
    void SetEditorLoadout(CannonType type);
    // Needed after anything that lowers Capacity(); both setters call it themselves.
    void ClampEquipment() { cannons.ClampEquipment(Capacity()); }

    // Of these four only Equip takes the capacity, as only it fills slots.
    bool Equip(CannonType type, int amount) { return cannons.Equip(type, amount, Capacity()); }
    bool Unequip(CannonType type, int amount) { return cannons.Unequip(type, amount); }
    bool Discard(CannonType type, int amount) { return cannons.Discard(type, amount); }
    bool Upgrade(CannonType type) { return cannons.Upgrade(type); }

    void OnCreate() override;

private:
    void MountStarterCannonsIfEmpty();

    // Kept in range by ShipUpgradeRules::ClampTier wherever it is set.
    int capacityTier = 1;
    // Holds clamped skill points; CannonBattery::Capacity turns them, with the tier, into slots.
    int skillCapacityBonus = 0;
    CannonBattery cannons;
};

}
