/*
 * Keeps ships inside the playable area, reads map ids, and moves a ship that reaches a border to
 * the opposite side of the neighbouring region.
 */
#include "online/avatar/rules/VoyageRules.h"

#include "engine/text/Text.h"
#include "world/rules/MapExtent.h"

namespace Galeborne::Online {

namespace {

constexpr float HeightLimit = 20;
constexpr float Border = 170;

}

Vec3 VoyageRules::ClampPlayablePosition(Vec3 value) {
    value.y = Math::Clamp(value.y, -HeightLimit, HeightLimit);
    return World::MapExtent::ClampPlayerPosition(value);
}

std::optional<World::MapDefinition> VoyageRules::SplitMapId(std::string_view mapId) {
    const std::vector<std::string> pieces = Text::Split(mapId, '/');
    if (pieces.size() != 2) return std::nullopt;
    const auto level = Text::ParseInt(pieces[0]);
    const auto column = Text::ParseInt(pieces[1]);
    if (!level || !column) return std::nullopt;
    return World::MapDefinition{*level, *column};
}

std::optional<Vec3> VoyageRules::CrossBorder(Vec3 position, World::MapDelta step) {
    float& across = step.North != 0 ? position.z : position.x;
    const float outward = (step.North != 0 ? step.North : step.East) > 0 ? 1.0f : -1.0f;
    // Multiplying by the direction lets one test serve both ends. Going east, x = 172 passes 170
    // and becomes -170; going west, x = -171 gives 171 and becomes 170. At x = 169 going east
    // there is no crossing.
    if (across * outward < Border) return std::nullopt;
    across = -outward * Border;
    return ClampPlayablePosition(position);
}

}
