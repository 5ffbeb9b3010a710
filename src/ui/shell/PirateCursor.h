#pragma once

#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne::UI {

/// The game's own mouse pointer.
class PirateCursor {
public:
    static constexpr std::string_view ResourcePath = "UI/Cursor/pirate_cursor";
    /// Pixels from the picture's top left.
    static constexpr Vec2 Hotspot{6, 3};

    static void Apply();
};

}
