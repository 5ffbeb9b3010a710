#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Galeborne::Online {

/// A map id read leniently, so that private instances have a level and a column too.
struct MapNumbers {
    int32_t level = 1;
    int32_t column = 1;
};

/// The number before the first "/", as it stands.
[[nodiscard]] std::optional<int32_t> LeadingMapLevel(std::string_view mapId);
/// Level within 1..9 and column within 1..3; each is 1 when it is missing or no number.
[[nodiscard]] MapNumbers ParseMap(std::string_view mapId);

}
