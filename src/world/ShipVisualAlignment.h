#pragma once

#include <string_view>

namespace Galeborne {
class Entity;
}

namespace Galeborne::World {

/// Fits any ship model to the standard size and heading, centred on its parent and resting on height 0.
class ShipVisualAlignment {
public:
    static constexpr float TargetLength = 4.8066f;

    /// False when the model has no visible mesh.
    static bool AlignForResource(Entity& visual, std::string_view resourcePath);
    static bool Align(Entity& visual);
};

}
