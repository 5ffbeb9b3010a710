/*
 * Decides whether a crew wins a boarding, and works out its losses and loot. Resolve compares the
 * crew's power with a protection value supplied by the caller, which NpcProtection can provide,
 * and then changes the crew.
 */
#include "combat/rules/BoardingRules.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Galeborne::Combat {
namespace {

struct ArchetypeFactors {
    float protection;
    int gold;
};

// Indexed by NpcArchetype: pirate, trader, guard, elite, admiral.
constexpr std::array<ArchetypeFactors, 5> Factors = {{{1.0f, 1}, {0.7f, 1}, {1.3f, 2}, {1.8f, 3}, {2.5f, 6}}};

constexpr float ProtectionPerLevel = 50;
constexpr int GoldPerLevel = 25;
constexpr int MaximumCargo = 4;
constexpr float IronChance = 0.2f;
constexpr int IronRounds = 10;

// An archetype number outside the table is treated as the first entry.
const ArchetypeFactors& FactorsOf(World::NpcArchetype archetype) {
    const auto index = static_cast<size_t>(archetype);
    return Factors[index < Factors.size() ? index : 0];
}

}

float BoardingRules::Threshold(int officerLevel) {
    constexpr std::array ByLevel = {0.f, 0.2f, 0.3f, 0.4f};
    // The clamp keeps the index inside the table only while MaximumOfficerLevel is at most 3.
    return ByLevel[std::clamp(officerLevel, 0, CrewRules::MaximumOfficerLevel)];
}

// An elite of level 10 has 1.8 × 10 × 50 = 900; levels below 1 count as 1.
int BoardingRules::NpcProtection(World::NpcArchetype archetype, int npcLevel) {
    const auto level = static_cast<float>(std::max(npcLevel, 1));
    return Math::RoundToInt(FactorsOf(archetype).protection * level * ProtectionPerLevel);
}

int BoardingRules::RewardGold(World::NpcArchetype archetype, int npcLevel) {
    return FactorsOf(archetype).gold * npcLevel * GoldPerLevel;
}

BoardingOutcome BoardingRules::Resolve(CrewRoster& crew, int protection, World::NpcArchetype archetype, int npcLevel) {
    // The power is taken before the losses, which shrink the crew it is computed from. A tie wins.
    BoardingOutcome outcome{.power = crew.BoardingPower(), .protection = protection};
    outcome.success = outcome.power >= protection;
    outcome.piratesLost = crew.ApplyBoardingLosses(outcome.success, protection);
    if (!outcome.success) return outcome;

    outcome.gold = RewardGold(archetype, npcLevel);
    // Cargo equals the level up to 4, so level 7 still yields 4.
    outcome.cargo = std::clamp(npcLevel, 1, MaximumCargo);
    outcome.iron = Random::Value() < IronChance ? IronRounds : 0;
    return outcome;
}

}
