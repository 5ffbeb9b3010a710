#pragma once

#include "engine/input/Input.h"

#include <functional>
#include <string>
#include <vector>

namespace Galeborne {

class Texture;

/// One thing the player did, in the order in which the GUI must see it.
struct InputEvent {
    enum class Kind { MouseDown, MouseUp, MouseDrag, Wheel, KeyDown, KeyUp, Text };

    Kind kind = Kind::MouseDown;
    /// Screen pixels, origin bottom left.
    Vec2 pointer{};
    /// Drag: the movement, y upward. Wheel: the notches, y upward.
    Vec2 delta{};
    MouseButton button = MouseButton::Left;
    int clicks = 1;
    Key key = Key::None;
    bool shift = false;
    bool control = false;
    bool alt = false;
    std::string text;
};

/// What input needs from the window system. Any member may stay empty.
struct InputDevice {
    std::function<std::string()> readClipboard;
    std::function<void(const std::string&)> writeClipboard;
    /// The hotspot is in pixels from the picture's top left.
    std::function<void(const Texture& picture, Vec2 hotspot)> setCursor;
};

/// The writing side of `Input`, for the window and for tests. Calls may come at any time between two frames;
/// `BeginFrame` makes them visible. Positions are screen pixels with the origin at the bottom left.
class InputFeed {
public:
    /// Publishes what was fed since the last call. Once a frame, before any component runs.
    static void BeginFrame();

    /// Key repeat is another `KeyDown` of a key that is already held.
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    /// Typed characters, in UTF-8.
    static void Text(std::string_view text);
    static void MouseMove(Vec2 position);
    /// `clicks` is 2 for the second press of a double click.
    static void MouseDown(MouseButton button, int clicks = 1);
    static void MouseUp(MouseButton button);
    /// Positive upward.
    static void Wheel(float notches);
    static void FingerDown(int finger, Vec2 position);
    static void FingerMove(int finger, Vec2 position);
    static void FingerUp(int finger, Vec2 position);
    /// The window lost the focus: lets go of every key, button and finger.
    static void ReleaseAll();

    /// Makes the left mouse button a finger, to play the touch layout on a desktop.
    static void SetMouseIsFinger(bool enabled);
    static void SetDevice(InputDevice device);

    /// This frame's events.
    static std::span<const InputEvent> Events();
};

/// Replaces the system's mouse pointer; does nothing without a window.
void SetCursor(const Texture& picture, Vec2 hotspot);

}
