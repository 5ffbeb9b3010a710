#pragma once

#include "engine/core/Color.h"

namespace Galeborne {
class Entity;
}

namespace Galeborne::Presentation {

/// The sea and the daylight of the client's scene.
class Ocean {
public:
    /// The height of the water: just above the keels, which ride at 0.52.
    static constexpr float SeaLevel = 0.6f;
    /// The surface reaches this far from the middle of a region, a little under the black boundary.
    static constexpr float HalfSize = 192;
    /// The main camera clears to this, so that smoothed edges blend into the water.
    static constexpr Color OpenWater = Color::Hex(0x0f6f84);

    /// Creates "Ocean" and installs its render passes; without their resources the sea is a plain sheet.
    static Entity& Create();
    static Entity& CreateSun();
};

}
