/*
 * Recognises backward models by file name alone, ignoring folder, extension, case and a "(Clone)"
 * mark.
 */
#include "world/rules/ShipModelHeading.h"

#include "engine/text/Text.h"

#include <algorithm>
#include <array>

namespace Galeborne::World {

bool ShipModelHeading::IsBackwards(std::string_view resourcePath) {
    constexpr std::array Backwards = {"elit9", "elit12", "npc1", "gilded_otter", "winter_sentinel"};

    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string_view file = resourcePath.substr(resourcePath.find_last_of("/\\") + 1);
    const std::string name = Text::ToLower(Text::Trim(Text::Replace(file.substr(0, file.rfind('.')), "(Clone)", "")));
    return std::ranges::find(Backwards, name) != Backwards.end();
}

}
