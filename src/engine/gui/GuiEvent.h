#pragma once

#include "engine/input/Input.h"

#include <string>

namespace Galeborne {

enum class GuiEventType { Paint, MouseDown, MouseUp, MouseDrag, Wheel, KeyDown, KeyUp, Text, Used };

/// What a GUI pass is about. Its pointer is `Gui::Pointer()`, which follows the current space.
struct GuiEvent {
    /// `Used` once a control has taken the event.
    GuiEventType type = GuiEventType::Paint;
    /// The type that the event had before it was used.
    GuiEventType rawType = GuiEventType::Paint;
    MouseButton button = MouseButton::Left;
    int clicks = 0;
    /// Notches, positive downward.
    float wheel = 0;
    /// Of `KeyDown` (also repeated) and `KeyUp`. Typed characters come in a `Text` event of their own.
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    bool alt = false;
    std::string text;

    /// A press, release, drag or wheel event that is still unused.
    bool IsPointer() const { return type >= GuiEventType::MouseDown && type <= GuiEventType::Wheel; }
};

}
