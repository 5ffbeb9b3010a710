#pragma once

#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>

namespace Galeborne::Combat {

/// Adds a gain to a stock: a negative gain counts as 0, and the sum stops at the 32-bit maximum.
constexpr int32_t AddSaturated(int32_t stock, int32_t gain) {
    return Math::Saturate(int64_t{stock} + std::max(gain, 0));
}

}
