#pragma once

#include "world/rules/NpcArchetype.h"

#include <string>
#include <string_view>

namespace Galeborne::Online {

/// What one captain takes from a sunk ship besides gold and experience.
struct NpcLoot {
    /// With `Details`, the line in the captain's logbook.
    std::string_view title;
    int iron = 0;
    int chain = 0;
    int powder = 0;
    int cebe = 0;
    int pearls = 0;

    [[nodiscard]] static NpcLoot Roll(World::NpcArchetype type, int npcLevel);
    [[nodiscard]] std::string Details() const;
};

}
