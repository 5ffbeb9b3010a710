/*
 * Turns a key code into the text shown for it, first from a table and then by rules for the runs
 * of codes that follow a pattern.
 */
#include "engine/input/Key.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <string_view>

namespace Galeborne {
namespace {

// Holds the names that no rule in `KeyName` can work out from the code.
constexpr std::pair<Key, std::string_view> Names[] = {
    {Key::None, "None"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Space, "Space"},
    {Key::Delete, "Delete"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PageUp, "Page Up"},
    {Key::PageDown, "Page Down"},
    {Key::Insert, "Insert"},
    {Key::CapsLock, "Caps Lock"},
    {Key::Pause, "Pause"},
    {Key::LeftShift, "Left Shift"},
    {Key::RightShift, "Right Shift"},
    {Key::LeftControl, "Left Ctrl"},
    {Key::RightControl, "Right Ctrl"},
    {Key::LeftAlt, "Left Alt"},
    {Key::RightAlt, "Right Alt"},
    {Key::PadEnter, "Num Enter"},
    {Key::PadPlus, "Num +"},
    {Key::PadMinus, "Num -"},
    {Key::PadMultiply, "Num *"},
    {Key::PadDivide, "Num /"},
    {Key::PadPeriod, "Num ."},
};

}

std::string KeyName(Key key) {
    const auto* named = std::ranges::find(Names, key, &std::pair<Key, std::string_view>::first);
    if (named != std::end(Names)) return std::string(named->second);

    const int code = static_cast<int>(key);
    // `F5` is 234, and 234 - 230 + 1 gives "F5". The pad starts at zero, so it needs no 1 added:
    // `Pad3` gives "Num 3".
    if (key >= Key::F1 && key <= Key::F12) return fmt::format("F{}", code - static_cast<int>(Key::F1) + 1);
    if (key >= Key::Pad0 && key <= Key::Pad9) return fmt::format("Num {}", code - static_cast<int>(Key::Pad0));
    // Printable ASCII without its ends 32 and 127, which the table has named: 114 gives "R", 44
    // gives ",". The braces make a string of that one character.
    if (key > Key::Space && key < Key::Delete) return {static_cast<char>(std::toupper(code))};
    return std::to_string(code);
}

}
