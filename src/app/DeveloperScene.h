#pragma once

#include "engine/core/Entity.h"

namespace Galeborne::App {

/// What "-dev" adds to the scene: the two test panels, the sparring partner and the local fleet. None of it has any
/// power over a real server.
void AddDeveloperTools(Entity& playerShip);

}
