/*
 * Computes damage, reload and hit figures from tables indexed by cannon type, and rolls salvos
 * with them. Counts and levels are read through Count and Level, which accept spans of any length,
 * so the loops can run over the fixed number of slots. The Roll with a cannon limit first picks
 * the cannons that fire and leaves the rolling to the other overload.
 */
#include "combat/rules/CannonCombatMath.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace Galeborne::Combat {
namespace {

// Slots 1 and 2 share their figures, as do 3 to 6, in this table and the next three, so merging
// such slots does not change a cannon's base values.
constexpr std::array Damage = {100.f, 115.f, 115.f, 135.f, 135.f, 135.f, 135.f};
constexpr std::array Accuracy = {0.65f, 0.70f, 0.70f, 0.80f, 0.80f, 0.80f, 0.80f};
constexpr std::array Reload = {2.8f, 2.7f, 2.7f, 2.6f, 2.6f, 2.6f, 2.6f};
constexpr std::array Critical = {0.05f, 0.07f, 0.07f, 0.08f, 0.08f, 0.08f, 0.08f};
constexpr std::array ShipDamage = {1.00f, 1.08f, 1.16f, 1.25f, 1.35f, 1.46f, 1.58f, 1.72f, 1.87f, 2.05f};

constexpr float DamagePerLevel = 0.03f;
constexpr float ReloadSecondsPerLevel = 0.03f;
constexpr float MinimumReload = 1.5f;
constexpr float MaximumCritical = 0.35f;

// An index below the table gives the first entry, one beyond it the last.
float Value(std::span<const float> values, int index) {
    return values[std::clamp(index, 0, static_cast<int>(values.size()) - 1)];
}

float LevelSteps(int level) {
    return static_cast<float>(std::clamp(level, 0, CannonCombatMath::MaximumUpgradeLevel));
}

// Averages a per-slot figure weighted by the number of cannons. The total is 64-bit because seven
// large counts can exceed an int, and whenEmpty avoids dividing by 0.
template <class UnitValue>
float WeightedMean(CannonSpan counts, float whenEmpty, UnitValue unitValue) {
    int64_t total = 0;
    float sum = 0;
    for (int slot = 0; slot < CannonSlotCount; ++slot) {
        const int count = CannonCombatMath::Count(counts, slot);
        total += count;
        sum += unitValue(slot) * static_cast<float>(count);
    }
    return total > 0 ? sum / static_cast<float>(total) : whenEmpty;
}

}

// A missing or negative entry counts as 0.
int CannonCombatMath::Count(CannonSpan values, int index) {
    return index >= 0 && index < std::ssize(values) ? std::max(0, values[index]) : 0;
}

int CannonCombatMath::Level(CannonSpan values, int index) {
    return std::min(Count(values, index), MaximumUpgradeLevel);
}

// Type 2 at level 5 deals 115 × (1 + 5 × 0.03) = 132.25.
float CannonCombatMath::UnitDamage(int type, int level) {
    return (1 + DamagePerLevel * LevelSteps(level)) * Value(Damage, type);
}

float CannonCombatMath::UnitAccuracy(int type) {
    return Value(Accuracy, type);
}

float CannonCombatMath::UnitCritical(int type) {
    return Value(Critical, type);
}

// Type 3 at level 5 takes 2.6 − 0.15 = 2.45 seconds; the minimum guards against changes to the
// tables that would push it lower.
float CannonCombatMath::UnitReload(int type, int level) {
    return std::max(MinimumReload, Value(Reload, type) - ReloadSecondsPerLevel * LevelSteps(level));
}

float CannonCombatMath::ShipMultiplier(int tier) {
    // Tiers start at 1 and the table at 0. Tiers below 1 use the first multiplier, those above 10
    // the last.
    return Value(ShipDamage, std::max(tier, 1) - 1);
}

float CannonCombatMath::PotentialDamage(CannonSpan counts, CannonSpan levels, int tier) {
    float sum = 0;
    for (int slot = 0; slot < CannonSlotCount; ++slot)
        sum += UnitDamage(slot, Level(levels, slot)) * static_cast<float>(Count(counts, slot));
    return sum * ShipMultiplier(tier);
}

float CannonCombatMath::FleetReload(CannonSpan counts, CannonSpan levels) {
    return WeightedMean(counts, DefaultReload, [&](int slot) { return UnitReload(slot, Level(levels, slot)); });
}

float CannonCombatMath::FleetCritical(CannonSpan counts) {
    return std::clamp(WeightedMean(counts, 0, UnitCritical), 0.f, MaximumCritical);
}

// Draws one number for each cannon, so a repeatable source gives repeatable hits. The strict
// comparison makes a probability of 0 miss even on a draw of 0.
int CannonCombatMath::RollHits(int count, float probability, const RandomSource& random01) {
    probability = std::clamp(probability, 0.f, 1.f);
    int hits = 0;
    for (int cannon = 0; cannon < count; ++cannon) {
        const float draw = random01 ? random01() : Random::Value();
        if (std::clamp(draw, 0.f, 1.f) < probability) ++hits;
    }
    return hits;
}

SalvoRoll CannonCombatMath::Roll(CannonSpan counts, CannonSpan levels, int tier, const RandomSource& random01) {
    SalvoRoll salvo;
    float sum = 0;
    for (int slot = 0; slot < CannonSlotCount; ++slot) {
        const int count = Count(counts, slot);
        const int hits = RollHits(count, UnitAccuracy(slot), random01);
        salvo.Fired += count;
        salvo.Hits += hits;
        // Damage grows with the hits, not with the cannons fired.
        sum += UnitDamage(slot, Level(levels, slot)) * static_cast<float>(hits);
    }
    salvo.BaseDamage = sum * ShipMultiplier(tier);
    return salvo;
}

// With counts 5, 0, 4, 3 and a maximum of 7, it fires 5 of slot 0 and 2 of slot 2. A maximum of 0
// or less fires none.
SalvoRoll CannonCombatMath::Roll(CannonSpan counts, CannonSpan levels, int tier, int maximumCannons,
                                 const RandomSource& random01) {
    CannonSlots firing{};
    int remaining = maximumCannons;
    for (int slot = 0; slot < CannonSlotCount && remaining > 0; ++slot) {
        firing[slot] = std::min(Count(counts, slot), remaining);
        remaining -= firing[slot];
    }
    return Roll(firing, levels, tier, random01);
}

}
