#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"

#include <span>
#include <string>
#include <string_view>

namespace Galeborne {

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

enum class TouchPhase { Began, Moved, Held, Ended, Cancelled };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels, origin bottom left.
    Vec2 position{};
    /// Movement since the last frame.
    Vec2 delta{};

    bool Lifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// The polled state of keyboard, mouse and touch screen. It is constant within a frame, and the GUI never consumes it.
/// Positions are screen pixels with the origin at the bottom left. The first finger also acts as the left button.
class Input {
public:
    /// Went down in this frame; key repeat does not count.
    static bool Pressed(Key key);
    static bool Held(Key key);
    static bool Released(Key key);
    static bool AnyKeyPressed();
    static bool ShiftHeld();

    static bool Pressed(MouseButton button);
    static bool Held(MouseButton button);
    static bool Released(MouseButton button);
    static Vec2 Pointer();
    /// The pointer's movement since the last frame.
    static Vec2 PointerDelta();
    /// Notches turned in this frame, positive upward.
    static float Wheel();

    /// In the order in which the fingers came down; a lifted finger is listed for one last frame.
    static std::span<const Touch> Touches();

    static std::string Clipboard();
    static void SetClipboard(std::string_view text);
};

}
