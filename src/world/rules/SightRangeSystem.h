#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Math.h"

namespace Galeborne::World {

/// How far ships, towers and pearls can be seen. Height plays no part.
class SightRangeSystem {
public:
    static constexpr float BaseSightRange = 55.0f;
    static constexpr float BaseSightRangeSquared = BaseSightRange * BaseSightRange;

    [[nodiscard]] static bool IsWithinSight(Vec3 observer, Vec3 target) {
        return Math::SquaredFlatDistance(observer, target) <= BaseSightRangeSquared;
    }

    [[nodiscard]] static bool IsWithinSight(const Entity* observer, const Entity* target) {
        return observer && target && IsWithinSight(observer->Position(), target->Position());
    }
};

}
