#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Math.h"

#include <string>

namespace Galeborne::Social {

/// A party's marker on the map, which the radar shows until it expires.
struct GroupMapPing {
    static inline Vec3 Position{0, 0, 0};
    static inline std::string Sender;
    /// Unscaled time.
    static inline float ExpiresAt = 0;

    [[nodiscard]] static bool IsActive() { return Clock::UnscaledTime() < ExpiresAt; }
};

}
