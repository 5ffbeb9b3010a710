/*
 * Draws a random point in the square of NpcMovementLimit and corrects it to navigable water, for
 * any caller and for its own object at the start.
 */
#include "world/MapSpawnSystem.h"

#include "engine/core/Random.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"

namespace Galeborne::World {

namespace {

constexpr float SpawnClearance = 2.0f;

}

Vec3 MapSpawnSystem::RandomPoint(float height) {
    return RandomPoint(height, MapWorldManager::CurrentMapId());
}

Vec3 MapSpawnSystem::RandomPoint(float height, std::string_view mapId) {
    const float x = Random::Float(-NpcMovementLimit, NpcMovementLimit);
    const float z = Random::Float(-NpcMovementLimit, NpcMovementLimit);
    // A draw on land is moved and not repeated, so no loop is needed on a crowded map.
    return IslandWorldSystem::FindNearestNavigable({x, height, z}, mapId, SpawnClearance);
}

Quat MapSpawnSystem::RandomHeading() {
    return Math::Euler(0, Random::Float(0, 360), 0);
}

void MapSpawnSystem::OnStart() {
    if (randomizeOnStart) Owner().SetPosition(RandomPoint(Owner().Position().y));
    // Applies even when randomizeOnStart is off and the position stays.
    Owner().SetRotation(RandomHeading());
}

}
