#pragma once

#include "engine/input/Key.h"
#include "ui/shell/GameAction.h"

namespace Galeborne::UI {

/// Decides, in `OnFrame`, whether a key press is meant for the game.
class Shortcuts {
public:
    /// A captain is signed in, and neither a text field, a key capture nor a blocking dialog has the keyboard.
    static bool Allowed();
    static bool Pressed(Key key);
    static bool Pressed(GameAction action);
    /// A window's own key went down and may toggle it: it always closes the window, and opens it when
    /// `ModalPanelCoordinator::MayOpenWindow`.
    static bool TogglesWindow(Key key, bool windowOpen);
    static bool TogglesWindow(GameAction action, bool windowOpen);

    /// True for the first caller in a frame in which Escape went down, so one press does one thing. Ask only when
    /// you will act: `if (IsOpen() && Shortcuts::TakeEscape())`. The captain menu asks last, in the late frame.
    static bool TakeEscape();
    /// The same for a window, which leaves the key to the chat while a line is being typed.
    static bool TakeWindowEscape();
    /// While the settings page waits for a key to bind, that key does nothing else.
    static void SetCapturingKey(bool capturing);
};

}
