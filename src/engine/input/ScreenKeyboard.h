#pragma once

#include <memory>
#include <string>

namespace Galeborne {

enum class KeyboardLayout { Default, Email, NumberPad };

struct KeyboardRequest {
    std::string text{};
    KeyboardLayout layout = KeyboardLayout::Default;
    bool secure = false;
    std::string placeholder{};
    /// In UTF-16 units; 0 is no limit.
    int maxLength = 0;
};

/// One use of the on-screen keyboard: a line of text that the player confirms or cancels.
/// It is shown for as long as it is `Visible` and its opener holds on to it.
class ScreenKeyboard {
public:
    enum class Status { Visible, Done, Cancelled };

    /// Cancels the keyboard that was showing.
    static std::shared_ptr<ScreenKeyboard> Open(KeyboardRequest request);
    /// The one that is showing, if any.
    static std::shared_ptr<ScreenKeyboard> Current();

    KeyboardRequest request;
    std::string text;
    Status status = Status::Visible;
};

}
