#pragma once

#include "combat/rules/CannonCombatMath.h"
#include "combat/rules/CombatTypes.h"

namespace Galeborne::Combat {

/// A ship's stored and mounted cannons, and the moves between hold and deck.
/// An operation that returns bool says whether anything changed.
struct CannonBattery {
    static constexpr int MaximumDiscard = 100;

    CannonSlots inventory{};
    CannonSlots equipped{};
    CannonSlots upgradeLevels{};

    /// Mounting slots of a deck tier (1..10) with the gunnery skill's points (0..9).
    [[nodiscard]] static int Capacity(int deckTier, int gunneryPoints = 0);

    /// Folds all seven slots onto the three named types. Counts add up; levels keep the maximum.
    /// Throws std::overflow_error when a sum leaves 32 bits.
    [[nodiscard]] static CannonSlots CopyArray(CannonSpan source, bool levels);
    [[nodiscard]] static CannonBattery Folded(CannonSpan stored, CannonSpan mounted, CannonSpan upgrades);
    [[nodiscard]] static int Sum(CannonSpan values);

    [[nodiscard]] int EquippedCount() const { return Sum(equipped); }
    [[nodiscard]] int FreeSlots(int capacity) const;

    /// Mounts as many of the new cannons as `capacity` has room for and stores the rest.
    void Add(CannonType type, int amount, int capacity);
    bool Equip(CannonType type, int amount, int capacity);
    bool Unequip(CannonType type, int amount);
    bool Discard(CannonType type, int amount);
    bool Upgrade(CannonType type);

    /// Moves what exceeds `capacity` back to storage, the strongest types first.
    void ClampEquipment(int capacity);
};

}
