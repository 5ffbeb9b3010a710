/*
 * Collects what the window feeds in one state and shows the game a copy of it that stands still
 * for a frame. The `InputFeed` calls change `incoming` and append events to it; `BeginFrame`
 * copies it to `published`, then clears whatever lasts a single frame. `Input` and
 * `InputFeed::Events` read the copy. Fingers and mouse meet in the same pointer and button
 * helpers, so the first finger yields the same events as the left button. Nothing here is locked.
 */
#include "engine/input/Input.h"

#include "engine/input/InputFeed.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Galeborne {
namespace {

// A fed finger with this number is the same finger as the mouse to all the code below.
constexpr int MouseFinger = 0;

// `held` lasts across frames, the other two sets for one. A button that goes down and up between
// two frames ends up in both `pressed` and `released` but not in `held`, so a quick click is not
// lost.
template <class Button>
struct ButtonStates {
    std::set<Button> held, pressed, released;

    void Press(Button button) {
        if (held.insert(button).second) pressed.insert(button);
    }
    // False if the button was not held, which lets callers drop a release that has no press.
    bool Release(Button button) {
        if (!held.erase(button)) return false;
        released.insert(button);
        return true;
    }
    void ForgetEdges() {
        pressed.clear();
        released.clear();
    }
};

struct State {
    ButtonStates<Key> keys;
    ButtonStates<MouseButton> buttons;
    Vec2 pointer{};
    Vec2 pointerDelta{};
    float wheel = 0;
    std::vector<Touch> touches;
    std::vector<InputEvent> events;

    bool EitherHeld(Key left, Key right) const { return keys.held.contains(left) || keys.held.contains(right); }
};

/// What is being fed, and what this frame sees.
State incoming;
State published;

/// Fingers that came and went between two frames: each shows for one frame before it is lifted.
std::vector<int> briefFingers;
// The finger that acts as the left button: the first to come down while there is none. When it
// lifts, another finger still on the screen does not take over; the next one to come down does.
std::optional<int> pointerFinger;
bool mouseIsFinger = false;
InputDevice device;
std::string ownClipboard;

// The modifiers are those held at this moment, so callers update the key sets first: the `KeyDown`
// of Shift itself carries `shift` true, its `KeyUp` false. The reference holds until the next
// event is added.
InputEvent& Record(InputEvent::Kind kind) {
    return incoming.events.emplace_back(InputEvent{
        .kind = kind,
        .pointer = incoming.pointer,
        .shift = incoming.EitherHeld(Key::LeftShift, Key::RightShift),
        .control = incoming.EitherHeld(Key::LeftControl, Key::RightControl),
        .alt = incoming.EitherHeld(Key::LeftAlt, Key::RightAlt),
        .text = {},
    });
}

void MovePointer(Vec2 position) {
    const Vec2 delta = position - incoming.pointer;
    incoming.pointer = position;
    incoming.pointerDelta += delta;
    if (incoming.buttons.held.empty() || delta == Vec2(0)) return;

    // Moves in a row merge into one drag: three moves of (1, 0) give one event with delta (3, 0).
    // Any other event in between starts a new drag, which keeps the order intact.
    const bool continues = !incoming.events.empty() && incoming.events.back().kind == InputEvent::Kind::MouseDrag;
    InputEvent& drag = continues ? incoming.events.back() : Record(InputEvent::Kind::MouseDrag);
    drag.pointer = position;
    drag.delta += delta;
    // The set is ordered, so with left and right both held the drag belongs to the left button.
    drag.button = *incoming.buttons.held.begin();
}

void PressButton(MouseButton button, int clicks) {
    incoming.buttons.Press(button);
    InputEvent& event = Record(InputEvent::Kind::MouseDown);
    event.button = button;
    event.clicks = clicks;
}

void ReleaseButton(MouseButton button) {
    if (incoming.buttons.Release(button)) Record(InputEvent::Kind::MouseUp).button = button;
}

Touch* FindTouch(int finger) {
    // Lifted touches are skipped because a finger number can come back while its old touch is
    // still listed.
    const auto found = std::ranges::find_if(
        incoming.touches, [&](const Touch& touch) { return touch.finger == finger && !touch.Lifted(); });
    return found == incoming.touches.end() ? nullptr : &*found;
}

// Must run after the copy in `BeginFrame`, so that a lifted touch has been published once before
// it is erased. A finger that came and went between two frames is published as `Began`, turned to
// `Ended` here, published again, and then erased.
void AgeTouches() {
    std::erase_if(incoming.touches, [](const Touch& touch) { return touch.Lifted(); });
    for (Touch& touch : incoming.touches) {
        const bool brief = std::ranges::find(briefFingers, touch.finger) != briefFingers.end();
        touch.phase = brief ? TouchPhase::Ended : TouchPhase::Held;
        touch.delta = {};
    }
    briefFingers.clear();
}

}

void InputFeed::BeginFrame() {
    // The copy comes first; clearing before it would lose the presses and events of this frame.
    published = incoming;
    incoming.keys.ForgetEdges();
    incoming.buttons.ForgetEdges();
    incoming.pointerDelta = {};
    incoming.wheel = 0;
    incoming.events.clear();
    AgeTouches();
}

void InputFeed::KeyDown(Key key) {
    if (key == Key::None) return;
    // Key repeat adds an event but no new entry in `pressed`, since the key is already held.
    incoming.keys.Press(key);
    Record(InputEvent::Kind::KeyDown).key = key;
}

void InputFeed::KeyUp(Key key) {
    if (incoming.keys.Release(key)) Record(InputEvent::Kind::KeyUp).key = key;
}

void InputFeed::Text(std::string_view text) {
    Record(InputEvent::Kind::Text).text = text;
}

void InputFeed::MouseMove(Vec2 position) {
    // If this finger leads the pointer, `FingerMove` has already moved it, and the call below then
    // finds no distance left, so no movement counts twice. Without a finger down, the pointer
    // still follows the mouse.
    if (mouseIsFinger) FingerMove(MouseFinger, position);
    MovePointer(position);
}

void InputFeed::MouseDown(MouseButton button, int clicks) {
    if (!mouseIsFinger)
        PressButton(button, clicks);
    else if (button == MouseButton::Left)
        FingerDown(MouseFinger, incoming.pointer);
}

void InputFeed::MouseUp(MouseButton button) {
    if (!mouseIsFinger)
        ReleaseButton(button);
    else if (button == MouseButton::Left)
        FingerUp(MouseFinger, incoming.pointer);
}

void InputFeed::Wheel(float notches) {
    incoming.wheel += notches;
    Record(InputEvent::Kind::Wheel).delta = {0, notches};
}

void InputFeed::FingerDown(int finger, Vec2 position) {
    // A finger that returns before the next frame goes on with its old touch, which must then not
    // be ended as brief.
    std::erase(briefFingers, finger);
    if (!FindTouch(finger)) incoming.touches.push_back({.finger = finger, .position = position});
    if (pointerFinger) return;
    pointerFinger = finger;
    // Set directly, not through `MovePointer`: the jump to a new finger is not a movement and must
    // not show in `pointerDelta`.
    incoming.pointer = position;
    PressButton(MouseButton::Left, 1);
}

void InputFeed::FingerMove(int finger, Vec2 position) {
    Touch* touch = FindTouch(finger);
    if (!touch || touch->position == position) return;
    touch->delta += position - touch->position;
    touch->position = position;
    // A touch that is still `Began` stays so, or the frame would miss its start; its delta grows
    // all the same.
    if (touch->phase == TouchPhase::Held) touch->phase = TouchPhase::Moved;
    if (pointerFinger == finger) MovePointer(position);
}

void InputFeed::FingerUp(int finger, Vec2 position) {
    // The last stretch is applied first, so that its drag comes before the `MouseUp`.
    FingerMove(finger, position);
    if (Touch* touch = FindTouch(finger)) {
        // Ending it now would overwrite a `Began` that no frame has seen, so the end is put off to
        // `AgeTouches`.
        if (touch->phase == TouchPhase::Began)
            briefFingers.push_back(finger);
        else
            touch->phase = TouchPhase::Ended;
    }
    if (pointerFinger != finger) return;
    pointerFinger.reset();
    ReleaseButton(MouseButton::Left);
}

void InputFeed::ReleaseAll() {
    // Loops over a copy, because `KeyUp` erases from the set.
    for (const Key key : std::set(incoming.keys.held)) KeyUp(key);
    // No release event: losing the focus must not click whatever was being pressed.
    for (const MouseButton button : std::set(incoming.buttons.held)) incoming.buttons.Release(button);
    // They are published once as `Cancelled`, then dropped by `AgeTouches`.
    for (Touch& touch : incoming.touches) touch.phase = TouchPhase::Cancelled;
    pointerFinger.reset();
}

void InputFeed::SetMouseIsFinger(bool enabled) {
    mouseIsFinger = enabled;
}
void InputFeed::SetDevice(InputDevice newDevice) {
    device = std::move(newDevice);
}
// The span holds until the next `BeginFrame` replaces the copy.
std::span<const InputEvent> InputFeed::Events() {
    return published.events;
}

void SetCursor(const Texture& picture, Vec2 hotspot) {
    if (device.setCursor) device.setCursor(picture, hotspot);
}

bool Input::Pressed(Key key) {
    return published.keys.pressed.contains(key);
}
bool Input::Held(Key key) {
    return published.keys.held.contains(key);
}
bool Input::Released(Key key) {
    return published.keys.released.contains(key);
}
bool Input::AnyKeyPressed() {
    return !published.keys.pressed.empty();
}
bool Input::ShiftHeld() {
    return published.EitherHeld(Key::LeftShift, Key::RightShift);
}
bool Input::Pressed(MouseButton button) {
    return published.buttons.pressed.contains(button);
}
bool Input::Held(MouseButton button) {
    return published.buttons.held.contains(button);
}
bool Input::Released(MouseButton button) {
    return published.buttons.released.contains(button);
}
Vec2 Input::Pointer() {
    return published.pointer;
}
Vec2 Input::PointerDelta() {
    return published.pointerDelta;
}
float Input::Wheel() {
    return published.wheel;
}
std::span<const Touch> Input::Touches() {
    return published.touches;
}

std::string Input::Clipboard() {
    return device.readClipboard ? device.readClipboard() : ownClipboard;
}

void Input::SetClipboard(std::string_view text) {
    // Kept even when the device has a clipboard, so that copy and paste work within the game if
    // there is none to read.
    ownClipboard = text;
    if (device.writeClipboard) device.writeClipboard(ownClipboard);
}

}
