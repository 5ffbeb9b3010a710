/*
 * Filters raw key presses for the rest of the game. Pressed puts each key through Allowed, and
 * TogglesWindow also asks the coordinator before a window opens. Escape bypasses Allowed, so it
 * can still end a key capture, and TakeEscape hands each press to one caller.
 */
#include "ui/shell/Shortcuts.h"

#include "engine/core/Clock.h"
#include "engine/gui/Gui.h"
#include "engine/input/ScreenKeyboard.h"
#include "online/backend/GameSession.h"
#include "social/ChatController.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/ModalPanelCoordinator.h"

#include <utility>

namespace Galeborne::UI {
namespace {

bool capturingKey = false;
int64_t escapeTakenIn = -1;

}

bool Shortcuts::Allowed() {
    return Online::GameSession::IsAuthenticated() && !Gui::IsEditingText() && !capturingKey &&
           !ModalPanelCoordinator::BlockingDialogShown();
}
bool Shortcuts::Pressed(Key key) {
    return Input::Pressed(key) && Allowed();
}
bool Shortcuts::Pressed(GameAction action) {
    return Pressed(GameSettings::Key(action));
}

bool Shortcuts::TogglesWindow(Key key, bool windowOpen) {
    return Pressed(key) && (windowOpen || ModalPanelCoordinator::MayOpenWindow());
}
bool Shortcuts::TogglesWindow(GameAction action, bool windowOpen) {
    return TogglesWindow(GameSettings::Key(action), windowOpen);
}

bool Shortcuts::TakeEscape() {
    // The on-screen keyboard is in front of everything, and cancels itself in the GUI pass.
    if (!Input::Pressed(Key::Escape) || ScreenKeyboard::Current()) return false;
    // The exchange returns the frame of the last taking: in frame 120 the first caller gets an
    // older number and wins, the second gets 120 and loses.
    return std::exchange(escapeTakenIn, Clock::FrameCount()) != Clock::FrameCount();
}

bool Shortcuts::TakeWindowEscape() {
    // The chat is asked first, because TakeEscape would use up the press.
    return !Social::ChatController::IsTyping() && TakeEscape();
}

void Shortcuts::SetCapturingKey(bool capturing) {
    capturingKey = capturing;
}

}
