/*
 * Tracks the keyboard opened last, so that at most one of those opened here is `Visible`.
 */
#include "engine/input/ScreenKeyboard.h"

namespace Galeborne {
namespace {

// Weak, so that a keyboard vanishes once its opener lets go of it.
std::weak_ptr<ScreenKeyboard> latest;

}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Open(KeyboardRequest request) {
    if (const auto showing = Current()) showing->status = Status::Cancelled;
    auto keyboard = std::make_shared<ScreenKeyboard>();
    // Copied before the request is moved from.
    keyboard->text = request.text;
    keyboard->request = std::move(request);
    latest = keyboard;
    return keyboard;
}

std::shared_ptr<ScreenKeyboard> ScreenKeyboard::Current() {
    auto keyboard = latest.lock();
    return keyboard && keyboard->status == Status::Visible ? keyboard : nullptr;
}

}
