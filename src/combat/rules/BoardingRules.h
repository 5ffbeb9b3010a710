#pragma once

#include "combat/rules/CrewRules.h"

namespace Galeborne::World {
enum class NpcArchetype : int32_t;
}

namespace Galeborne::Combat {

/// How one boarding ended. The rewards are 0 unless it succeeded.
struct BoardingOutcome {
    bool success = false;
    int power = 0;
    int protection = 0;
    int piratesLost = 0;
    int gold = 0;
    int cargo = 0; ///< Before the hold's free space limits it.
    int iron = 0;
};

/// When a weakened pirate ship may be boarded, and what comes of it.
class BoardingRules {
public:
    static constexpr float Distance = 4;
    static constexpr float RequiredContribution = 0.05f; ///< Of the target's maximum health.

    /// The health share at or below which a crew with this officer may board; 0 without an officer.
    [[nodiscard]] static float Threshold(int officerLevel);

    [[nodiscard]] static int NpcProtection(World::NpcArchetype archetype, int npcLevel);
    [[nodiscard]] static int RewardGold(World::NpcArchetype archetype, int npcLevel);

    /// Fights the boarding, and takes its losses from `crew`.
    static BoardingOutcome Resolve(CrewRoster& crew, int protection, World::NpcArchetype archetype, int npcLevel);
};

}
