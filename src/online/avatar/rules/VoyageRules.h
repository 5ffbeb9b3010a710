#pragma once

#include "engine/core/Math.h"
#include "world/rules/MapDefinition.h"
#include "world/rules/WorldMapTopology.h"

#include <optional>
#include <string_view>

namespace Galeborne::Online {

/// Where a captain's ship may be, and how it passes from one region to the next.
class VoyageRules {
public:
    [[nodiscard]] static Vec3 ClampPlayablePosition(Vec3 value);
    /// The two numbers of "level/column", whether or not such a region exists.
    [[nodiscard]] static std::optional<World::MapDefinition> SplitMapId(std::string_view mapId);
    /// Where the ship arrives on the neighbouring region; none while it is not at that border.
    [[nodiscard]] static std::optional<Vec3> CrossBorder(Vec3 position, World::MapDelta step);
};

}
