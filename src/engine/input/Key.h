#pragma once

#include <cstdint>
#include <string>

namespace Galeborne {

/// A keyboard key. The numbers are stored in the player's bindings: never change one.
/// A key that types a printable ASCII character has that character's lower-case code, named here or not.
// clang-format off
enum class Key : int32_t {
    None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
    Comma = 44, Minus = 45, Period = 46, Slash = 47,
    Digit0 = 48, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Equals = 61,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Up = 200, Down, Left, Right, Home, End, PageUp, PageDown, Insert, CapsLock, Pause,
    LeftShift = 220, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1 = 230, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Pad0 = 250, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
    PadEnter, PadPlus, PadMinus, PadMultiply, PadDivide, PadPeriod,
};
// clang-format on

/// The key `steps` after `first` in a run such as the digits: `Key::Digit1 + 2` is `Key::Digit3`.
constexpr Key operator+(Key first, int steps) {
    return static_cast<Key>(static_cast<int32_t>(first) + steps);
}

/// "Space", "R", "Left Shift"; the number for a code that has no name.
std::string KeyName(Key key);

}
