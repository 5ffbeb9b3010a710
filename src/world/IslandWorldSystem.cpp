/*
 * Works out where ships can sail by testing points against the map's defined islands and then
 * against the fleet island's shore. IsBlocked is the test and FindNearestNavigable the correction.
 * ResolveMovementStep uses both: it frees a ship that starts on land, slides a blocked step along
 * the shore and corrects the end. The functions change no state, so a result follows from the
 * arguments and the island data.
 */
#include "world/IslandWorldSystem.h"

#include "world/FleetIslandWorld.h"

namespace Galeborne::World {

namespace {

constexpr int PushPasses = 3;
/// A freed ship is put this much farther out, so that its next step does not begin on the boundary.
constexpr float EscapeMargin = 0.12f;
constexpr float Negligible = 0.001f;
/// The sampled distance to a fleet island's shore may fall faster than a true one, but not this many times faster.
constexpr float SteepestShoreField = 2;
/// For rounding, and for the step in that field at the shore.
constexpr float SeaRoomMargin = 0.5f;

Vec3 ShoreNormal(const IslandDefinition& island, Vec3 current, Vec3 attempted) {
    const Vec3 center(island.Position.x, current.y, island.Position.y);
    // Runs from the island's centre to the ship. A ship right on the centre has no such direction,
    // so the attempted point decides, and then a fixed axis, because a zero vector cannot be
    // normalized.
    Vec3 normal = current - center;
    if (Math::SquaredLength(normal) < Negligible) normal = attempted - center;
    if (Math::SquaredLength(normal) < Negligible) normal = Axis::Right;
    return Math::Normalized(normal);
}

/// The way along the shore that does not lead away from the target. Head-on, each island has its fixed side.
Vec3 ShoreTangent(const IslandDefinition& island, Vec3 current, Vec3 attempted, Vec3 finalTarget) {
    const Vec3 normal = ShoreNormal(island, current, attempted);
    // The normal turned by a quarter in the horizontal plane: (1, 0, 0) gives (0, 0, 1).
    const Vec3 tangent(-normal.z, 0, normal.x);
    const float side = glm::dot(finalTarget - current, tangent);
    // Without the fixed side, tiny changes in a head-on approach could flip the sign, and with it
    // the direction, from frame to frame.
    const bool keep = std::abs(side) < Negligible ? island.Position.x + island.Position.y >= 0 : side > 0;
    return keep ? tangent : -tangent;
}

}

bool IslandWorldSystem::IsBlocked(Vec3 point, std::string_view mapId, float clearance) {
    for (const IslandDefinition& island : ForMap(mapId))
        if (island.Contains(point, clearance)) return true;
    return FleetIslandWorld::IsBlocked(point, mapId, clearance);
}

float IslandWorldSystem::SeaRoom(Vec3 point, std::string_view mapId, float clearance) {
    // Stays infinite on a map without islands, and so does the result.
    float room = Math::Infinity;
    // Taking the larger radius for both axes makes the island's rotation irrelevant. A centre 50
    // units away, radii of 10 and 20 and a clearance of 2 leave 28, or 27.5 after the margin.
    for (const IslandDefinition& island : ForMap(mapId))
        room = std::min(room, glm::distance(Vec2(point.x, point.z), island.Position) -
                                  std::max(island.CollisionRadiusX, island.CollisionRadiusZ) - clearance);
    // If the field can fall by 2 for each unit sailed, a value 20 above the clearance promises
    // only 10 units.
    if (FleetIslandWorld::HasIsland(mapId))
        room = std::min(room, (FleetIslandWorld::ShoreDistance(point, mapId) - clearance) / SteepestShoreField);
    return std::max(0.0f, room - SeaRoomMargin);
}

Vec3 IslandWorldSystem::FindNearestNavigable(Vec3 point, std::string_view mapId, float clearance) {
    const auto islands = ForMap(mapId);
    bool pushed = true;
    // Leaving one island can put the point inside a neighbour, so the sweep repeats until a pass
    // moves nothing. The cap ends it where islands would push the point back and forth.
    for (int pass = 0; pass < PushPasses && pushed; ++pass) {
        pushed = false;
        for (const IslandDefinition& island : islands) {
            if (!island.Contains(point, clearance)) continue;
            point = island.PushOutside(point, clearance);
            pushed = true;
        }
    }
    return FleetIslandWorld::FindNearestNavigable(point, mapId, clearance);
}

Vec3 IslandWorldSystem::ResolveMovementStep(Vec3 current, Vec3 attempted, Vec3 finalTarget, std::string_view mapId,
                                            float clearance) {
    // A ship already on land gives up this frame's step and is only moved out, keeping the
    // attempted height. If the new place is blocked too, the ordinary step below is tried.
    if (IsBlocked(current, mapId, clearance)) {
        Vec3 freed = FindNearestNavigable(current, mapId, clearance + EscapeMargin);
        freed.y = attempted.y;
        if (!IsBlocked(freed, mapId, clearance)) return freed;
    }

    const float stepLength = glm::distance(current, attempted);
    Vec3 end = attempted;
    for (const IslandDefinition& island : ForMap(mapId)) {
        if (!island.Contains(end, clearance)) continue;
        // The whole step length goes along the shore, so sliding does not slow the ship.
        const Vec3 slide = ShoreTangent(island, current, attempted, finalTarget) * stepLength;
        end = current + slide;
        // On a curved shore the tangent can still end inside, so the slide is repeated from a
        // point just outside.
        if (island.Contains(end, clearance)) end = island.PushOutside(current, clearance + EscapeMargin) + slide;
    }
    end = FleetIslandWorld::ResolveMovementStep(current, end, finalTarget, mapId, clearance);
    // Catches a slide that ended inside another island.
    return FindNearestNavigable(end, mapId, clearance);
}

bool IslandWorldSystem::Inside(Vec3 point, const IslandDefinition& island, float clearance) {
    return island.Contains(point, clearance);
}

Vec2 IslandWorldSystem::RotateIntoIsland(Vec2 value, float degrees) {
    return RotateOutOfIsland(value, -degrees);
}

Vec2 IslandWorldSystem::RotateOutOfIsland(Vec2 value, float degrees) {
    const float cos = std::cos(Math::Radians(degrees));
    const float sin = std::sin(Math::Radians(degrees));
    // At 90 degrees (1, 0) becomes (0, 1).
    return {value.x * cos - value.y * sin, value.x * sin + value.y * cos};
}

}
