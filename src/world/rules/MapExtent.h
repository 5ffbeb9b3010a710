#pragma once

#include "engine/core/Math.h"

#include <algorithm>

namespace Galeborne::World {

/// The square that every map covers, in world units, and the limits that keep ships inside it.
struct MapExtent {
    static constexpr float HalfSize = 180.0f;
    static constexpr float PlayerMovementLimit = 178.0f;
    static constexpr float NpcMovementLimit = 174.0f;
    /// The y of every ship afloat.
    static constexpr float SailingHeight = 0.52f;

    [[nodiscard]] static Vec3 ClampPlayerPosition(Vec3 value) { return ClampHorizontal(value, PlayerMovementLimit); }
    [[nodiscard]] static Vec3 ClampNpcPosition(Vec3 value) { return ClampHorizontal(value, NpcMovementLimit); }

    [[nodiscard]] static Vec3 ClampHorizontal(Vec3 value, float limit) {
        return {std::clamp(value.x, -limit, limit), value.y, std::clamp(value.z, -limit, limit)};
    }
};

}
