#pragma once

#include "engine/core/Rect.h"

#include <string_view>

namespace Galeborne::UI {

/// The panel shown while the captain's ship is sunk. Times are seconds.
class RespawnPanelView {
public:
    static constexpr float Width = 600;
    static constexpr float Height = 410;

    /// True in the pass in which the respawn button is clicked.
    static bool Draw(float availableWidth, float availableHeight, float elapsed, float manualDelay, float autoDelay,
                     std::string_view map);

    static Rect Fit(float width, float height);
    static int Seconds(float remaining);
    static bool CanRespawn(float elapsed, float manualDelay) { return elapsed >= manualDelay; }
    static float Progress(float elapsed, float autoDelay);

private:
    static void Countdown(const Rect& rect, std::string_view label, int seconds);
};

}
