#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace Galeborne::Combat {

inline constexpr int CannonSlotCount = 7;

/// Counts or upgrade levels, indexed by cannon type number.
using CannonSlots = std::array<int32_t, CannonSlotCount>;

/// The same as it arrives from outside: of any length, and possibly with negative entries.
using CannonSpan = std::span<const int32_t>;

struct SalvoRoll {
    int Fired = 0;
    int Hits = 0;
    float BaseDamage = 0; ///< Before ammunition, powder, variance and critical factors.
};

/// The cannon tables and the salvo arithmetic that client and server share.
class CannonCombatMath {
public:
    /// Returns a number in 0..1. An empty one stands for the engine's random source.
    using RandomSource = std::function<float()>;

    static constexpr int MaximumUpgradeLevel = 5;
    static constexpr float DefaultReload = 2.8f; ///< Seconds.

    [[nodiscard]] static int Count(CannonSpan values, int index);
    [[nodiscard]] static int Level(CannonSpan values, int index);

    [[nodiscard]] static float UnitDamage(int type, int level);
    [[nodiscard]] static float UnitAccuracy(int type);
    [[nodiscard]] static float UnitCritical(int type);
    [[nodiscard]] static float UnitReload(int type, int level);
    [[nodiscard]] static float ShipMultiplier(int tier);

    /// The damage of a salvo in which every cannon hits.
    [[nodiscard]] static float PotentialDamage(CannonSpan counts, CannonSpan levels, int tier);
    [[nodiscard]] static float FleetReload(CannonSpan counts, CannonSpan levels);
    [[nodiscard]] static float FleetCritical(CannonSpan counts);

    [[nodiscard]] static int RollHits(int count, float probability, const RandomSource& random01 = {});
    [[nodiscard]] static SalvoRoll Roll(CannonSpan counts, CannonSpan levels, int tier,
                                        const RandomSource& random01 = {});
    /// Fires at most `maximumCannons`, the weakest types first.
    [[nodiscard]] static SalvoRoll Roll(CannonSpan counts, CannonSpan levels, int tier, int maximumCannons,
                                        const RandomSource& random01 = {});
};

}
