/*
 * Declares the lookups for ship names and models, with the path constants they build on.
 */
#pragma once

#include "world/rules/NpcArchetype.h"

#include <string>
#include <string_view>

namespace Galeborne::World {

/// The name and the model of a computer-driven ship.
class NpcIdentityCatalog {
public:
    static constexpr std::string_view DragonResourcePath = "Models/NPC/Dragon/dragon_flight";
    // Ship designs build their paths on it too; names are appended directly, so keep the final
    // slash.
    static constexpr std::string_view EliteFolder = "Models/NPC/Elite/";
    static constexpr int EliteModelCount = 12;

    [[nodiscard]] static std::string GetName(NpcArchetype type, int level, int column);
    [[nodiscard]] static std::string GetModelResourcePath(NpcArchetype type, int level, int column);
};

}
