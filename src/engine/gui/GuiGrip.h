#pragma once

#include "engine/gui/Gui.h"

namespace Galeborne {

/// What the left button does to a rectangle in this pass: the common part of every control that can be pressed.
/// It takes the press, stays the hot control until the release, and uses those events.
struct GuiGrip {
    bool pressed = false;
    bool dragged = false;
    /// Released over the rectangle.
    bool clicked = false;
    bool held = false;
    bool hovered = false;

    /// Call it in every pass.
    static GuiGrip Of(const Rect& rect, std::string_view hint);
};

}
