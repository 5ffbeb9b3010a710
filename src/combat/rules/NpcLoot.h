#pragma once

#include "world/rules/NpcArchetype.h"

namespace Galeborne::Combat {

/// What a sunk ship leaves, besides gold and experience.
struct NpcLoot {
    int iron = 0;
    int chain = 0;
    int powder = 0;
    int cebe = 0;
    int pearls = 0;

    /// The dragon and unknown kinds drop what a pirate drops.
    [[nodiscard]] static NpcLoot Roll(World::NpcArchetype archetype, int npcLevel);
    [[nodiscard]] static NpcLoot RollAdmiralChest(int level);
};

}
