#pragma once

#include "world/rules/NpcArchetype.h"

#include <string>

namespace Galeborne::World {

/// The names shown over computer-driven ships.
class NpcNameCatalog {
public:
    [[nodiscard]] static std::string GetName(NpcArchetype type, int level);
};

}
