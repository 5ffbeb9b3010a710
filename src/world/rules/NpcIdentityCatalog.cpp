/*
 * Picks the name and the model path of a computer-driven ship. Elites take numbered models in
 * rotation, the Dragon has one fixed path, and the other kinds derive the file name from the
 * ship's name.
 */
#include "world/rules/NpcIdentityCatalog.h"

#include "world/rules/NpcNameCatalog.h"
#include "world/rules/WorldMapTopology.h"

#include <algorithm>
#include <fmt/format.h>

namespace Galeborne::World {

namespace {

/// A tier ship's model is named after the ship: "Black Ruben" is "black_ruben".
std::string TierModelId(NpcArchetype type, int level) {
    std::string id = level == 1 ? "map01_01_" : "";
    for (const char letter : NpcNameCatalog::GetName(type, level)) {
        if (letter == ' ')
            id += '_';
        else
            id += letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    return id;
}

}

std::string NpcIdentityCatalog::GetName(NpcArchetype type, int level, int /*column*/) {
    return NpcNameCatalog::GetName(type, level);
}

std::string NpcIdentityCatalog::GetModelResourcePath(NpcArchetype type, int level, int column) {
    if (type == NpcArchetype::Dragon) return std::string(DragonResourcePath);

    // Clamped before TierModelId, which adds its prefix only for exactly level 1.
    level = std::clamp(level, 1, WorldMapTopology::LevelCount);
    if (type != NpcArchetype::Elite) return fmt::format("Models/NPC/Tier{:02}/{}", level, TierModelId(type, level));

    constexpr int Columns = WorldMapTopology::ColumnsPerLevel;
    const int slot = Columns * (level - 1) + std::clamp(column, 1, Columns) - 1;
    // Slots count from 0 across columns, then levels. Slot 0 gives elit1, slot 11 gives elit12,
    // and slot 12 starts again at elit1.
    return fmt::format("{}elit{}", EliteFolder, slot % EliteModelCount + 1);
}

}
