/*
 * Reads numbers from ids such as "3/2", tolerating missing parts.
 */
#include "online/session/rules/MapNumbers.h"

#include "engine/text/Text.h"

#include <algorithm>

namespace Galeborne::Online {

std::optional<int32_t> LeadingMapLevel(std::string_view mapId) {
    return Text::ParseInt(mapId.substr(0, mapId.find('/')));
}

MapNumbers ParseMap(std::string_view mapId) {
    const size_t slash = mapId.find('/');
    // The rest may contain another slash: "3/2/7" gives level 3, column 2, while "12" gives level
    // 9, column 1.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : mapId.substr(slash + 1);
    return {.level = std::clamp(LeadingMapLevel(mapId).value_or(1), 1, 9),
            .column = std::clamp(LeadingMapLevel(rest).value_or(1), 1, 3)};
}

}
