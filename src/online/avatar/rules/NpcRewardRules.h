#pragma once

#include "combat/rules/NpcLoot.h"

#include <string>
#include <string_view>

namespace Galeborne::Online {

/// What the server gives each captain who helped to sink a ship, and how the logbook words it.
class NpcRewardRules {
public:
    [[nodiscard]] static Combat::NpcLoot RollLoot(World::NpcArchetype type, int npcLevel);
    [[nodiscard]] static std::string Title(World::NpcArchetype type);
    [[nodiscard]] static std::string BuildNpcRewardDetails(const Combat::NpcLoot& loot);
};

}
