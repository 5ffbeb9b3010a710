#pragma once

#include "engine/core/Rect.h"

namespace Galeborne::UI {

/// The combat toolbar at the bottom centre, in HUD units.
class CombatHudLayout {
public:
    static constexpr float FrameWidth = 600;
    static constexpr float FrameHeight = 132;

    [[nodiscard]] static Rect Toolbar(float logicalWidth, float logicalHeight) {
        return {(logicalWidth - FrameWidth) * 0.5f, logicalHeight - FrameHeight, FrameWidth, FrameHeight};
    }
};

}
