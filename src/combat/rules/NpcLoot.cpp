/*
 * Rolls the goods a sunk ship or an admiral's chest yields, mixing amounts that grow with level
 * and random draws. Fields that a case does not name stay 0.
 */
#include "combat/rules/NpcLoot.h"

#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace Galeborne::Combat {
namespace {

int OneWithChance(float probability) {
    return Random::Value() < probability ? 1 : 0;
}

}

NpcLoot NpcLoot::Roll(World::NpcArchetype archetype, int npcLevel) {
    using enum World::NpcArchetype;
    // Levels below 1 count as 1, so the formulas start from there.
    const int level = std::max(npcLevel, 1);
    switch (archetype) {
    case Trader: return {.pearls = OneWithChance(0.15f)};
    case Guard: return {.chain = Random::Int(2, 6), .cebe = OneWithChance(0.2f)};
    case Elite: return {.iron = 2 * level + 8, .powder = OneWithChance(0.5f), .pearls = OneWithChance(0.2f)};
    // At level 7 this gives 60 iron, 17 chain and 7 / 3 + 3 = 5 pearls.
    case Admiral: return {.iron = 5 * level + 25, .chain = level + 10, .powder = 3, .cebe = 3, .pearls = level / 3 + 3};
    default: return {.iron = Random::Int(1, 5)};
    }
}

NpcLoot NpcLoot::RollAdmiralChest(int level) {
    // At level 4: 150 iron, 56 chain, 3 + 3 = 6 powder and 2 + 3 = 5 cebe.
    return {.iron = 20 * level + 70,
            .chain = 8 * level + 24,
            .powder = Math::CeilToInt(0.6f * static_cast<float>(level)) + 3,
            .cebe = Math::CeilToInt(0.5f * static_cast<float>(level)) + 3,
            .pearls = OneWithChance(0.45f) ? Random::Int(1, level + 4) : 0};
}

}
