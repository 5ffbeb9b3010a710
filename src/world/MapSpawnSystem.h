#pragma once

#include "engine/core/Entity.h"
#include "world/rules/MapExtent.h"

#include <string_view>

namespace Galeborne::World {

/// Random places on free water. As a component it puts its object on one, with a random heading.
class MapSpawnSystem : public Component, public MapExtent {
public:
    bool randomizeOnStart = true;

    /// On the map that this client is on. A server names each ship's own map instead.
    [[nodiscard]] static Vec3 RandomPoint(float height);
    [[nodiscard]] static Vec3 RandomPoint(float height, std::string_view mapId);
    [[nodiscard]] static Quat RandomHeading();

protected:
    void OnStart() override;
};

}
