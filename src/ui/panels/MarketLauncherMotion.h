#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <string>

namespace Galeborne::UI {

/// An animated picture button that stands in for the navigation bar while that is not shown.
class MarketLauncherMotion {
public:
    MarketLauncherMotion(std::string resourceFolder, std::string caption);

    /// In HUD units. Row 0 is the market's launcher, row 1 the quest journal's.
    static Rect LauncherRect(float hudWidth, int row);
    static float EaseOut(float progress);

    /// True when clicked.
    bool Draw(Rect hit, bool enabled);

private:
    enum class State { Idle, Hover, Pressed };

    void Animate(State next);
    [[nodiscard]] Rect VisualRect(Rect hit) const;

    std::string resourceFolder;
    std::string caption;
    State state = State::Idle;
    bool held = false;
    double started = 0;
    float duration = 0.18f;
    /// A look is: scale, downward shift in 1/360 of the width, opacity of the hover picture, darkening.
    Vec4 from{1, 0, 0, 0};
    Vec4 current = from;
    Vec4 target = from;
};

}
