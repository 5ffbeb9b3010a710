#pragma once

#include <string_view>

namespace Galeborne::World {

/// Where captains cannot attack each other.
class PvpZonePolicy {
public:
    [[nodiscard]] static constexpr bool IsSafeZone(std::string_view mapId) {
        return mapId == "1/1" || mapId == "1/2" || mapId == "1/3";
    }
};

}
