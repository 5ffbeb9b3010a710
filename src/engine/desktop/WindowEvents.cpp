/*
 * Drains SDL's event queue and passes on what the engine handles: keys, mouse, touch and text to
 * InputFeed, focus and pause changes to Scene, a quit to Engine. Pump sorts the events by type,
 * and the handlers above it translate them into the engine's own keys, buttons and coordinates.
 * Mouse and finger positions are flipped on the way, since SDL counts y down from the top and the
 * engine up from the bottom. In the other direction, ConnectDevices registers the callbacks that
 * reach the clipboard and the pointer.
 */
#include "engine/desktop/WindowEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"
#include "engine/input/InputFeed.h"

#include <SDL.h>

namespace Galeborne::WindowEvents {

namespace {

// clang-format off
constexpr std::pair<SDL_Keycode, Key> NamedKeys[] = {
    {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left}, {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home}, {SDLK_END, Key::End}, {SDLK_PAGEUP, Key::PageUp}, {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_INSERT, Key::Insert}, {SDLK_CAPSLOCK, Key::CapsLock}, {SDLK_PAUSE, Key::Pause},
    {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl},
    {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt}, {SDLK_RALT, Key::RightAlt},
    {SDLK_KP_0, Key::Pad0}, {SDLK_KP_ENTER, Key::PadEnter}, {SDLK_KP_PLUS, Key::PadPlus},
    {SDLK_KP_MINUS, Key::PadMinus}, {SDLK_KP_MULTIPLY, Key::PadMultiply}, {SDLK_KP_DIVIDE, Key::PadDivide},
    {SDLK_KP_PERIOD, Key::PadPeriod},
};
// clang-format on

Key KeyOf(const SDL_Keysym& key) {
    const SDL_Scancode place = key.scancode;
    // The digit row goes by place, not by symbol: a French layout types '&' on the key for 1
    // without Shift, and it still counts as Digit1. SDL puts the scancode of 0 after that of 9, so
    // 0 needs its own line.
    if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) return Key::Digit1 + (place - SDL_SCANCODE_1);
    if (place == SDL_SCANCODE_0) return Key::Digit0;
    // Keys that SDL names by an ASCII character have the same value in Key, so 'a' (97) is simply
    // cast. Arrows, function keys and the keypad have codes far above SDLK_DELETE and fall through
    // to the lines below.
    if (key.sym > 0 && key.sym <= SDLK_DELETE) return static_cast<Key>(key.sym);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return Key::F1 + (key.sym - SDLK_F1);
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return Key::Pad1 + (key.sym - SDLK_KP_1);
    for (const auto& [code, named] : NamedKeys)
        if (code == key.sym) return named;
    // A letter outside ASCII, such as the dotless i, counts as the letter that other layouts have in its place.
    if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) return Key::A + (place - SDL_SCANCODE_A);
    return Key::None;
}

void OnKey(const SDL_KeyboardEvent& event) {
    const Key key = KeyOf(event.keysym);
    // An auto-repeated press arrives as another KeyDown, since event.repeat is not looked at.
    if (key != Key::None) event.state == SDL_PRESSED ? InputFeed::KeyDown(key) : InputFeed::KeyUp(key);
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
    // SDL numbers left, middle and right 1 to 3. Side buttons come after them and are dropped, so
    // what is neither left nor right below is the middle one.
    if (event.button > SDL_BUTTON_RIGHT) return;
    const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                               : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Middle;
    // The position goes first, so that the press or release counts where this event happened and
    // not at the last motion.
    InputFeed::MouseMove({event.x, Screen::Height() - event.y});
    event.state == SDL_PRESSED ? InputFeed::MouseDown(button, event.clicks) : InputFeed::MouseUp(button);
}

void OnFinger(const SDL_TouchFingerEvent& event) {
    // Trackpads can report fingers as well; only a touch screen's fingers point at a place in the
    // window.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    const auto feed = event.type == SDL_FINGERDOWN ? InputFeed::FingerDown
                      : event.type == SDL_FINGERUP ? InputFeed::FingerUp
                                                   : InputFeed::FingerMove;
    // SDL gives fractions of the window from the top left: (0.25, 0.1) in a window of 1280 by 720
    // becomes (320, 648).
    feed(static_cast<int>(event.fingerId), Vec2(event.x, 1 - event.y) * Screen::Size());
}

void OnWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Scene::NotifyFocus(true);
    if (event.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    InputFeed::ReleaseAll();
    Scene::NotifyFocus(false);
}

std::string ReadClipboard() {
    // SDL hands over ownership of the text. It is copied into the returned string before the
    // pointer frees it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void ShowCursor(const Texture& picture, Vec2 hotspot) {
    if (picture.IsTarget() || picture.Layout().Format != TextureFormat::Rgba8) return;
    const int width = picture.Width(), height = picture.Height();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    const size_t rowSize = size_t{4} * width;
    // The texture's rows run from the bottom up and the surface's from the top down: at height 32,
    // surface row 0 takes texture row 31. Surface rows are stepped by pitch, which may be larger
    // than rowSize.
    for (ptrdiff_t row = 0; row < height; ++row)
        std::copy_n(&picture.Bytes()[(height - 1 - row) * rowSize], rowSize,
                    static_cast<uint8_t*>(surface->pixels) + row * surface->pitch);
    if (SDL_Cursor* cursor = SDL_CreateColorCursor(surface, int(hotspot.x), int(hotspot.y))) SDL_SetCursor(cursor);
    // SDL copies the pixels into the cursor, so the surface is no longer needed.
    SDL_FreeSurface(surface);
}

}

void ConnectDevices() {
    InputFeed::SetDevice({
        .readClipboard = ReadClipboard,
        .writeClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
        .setCursor = ShowCursor,
    });
}

void Pump() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
        case SDL_QUIT: Engine::Quit(); break;
        case SDL_WINDOWEVENT: OnWindow(event.window); break;
        case SDL_APP_WILLENTERBACKGROUND: Scene::NotifyPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: Scene::NotifyPause(false); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key); break;
        case SDL_TEXTINPUT: InputFeed::Text(event.text.text); break;
        case SDL_MOUSEMOTION: InputFeed::MouseMove({event.motion.x, Screen::Height() - event.motion.y}); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: OnMouseButton(event.button); break;
        case SDL_MOUSEWHEEL: InputFeed::Wheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: OnFinger(event.tfinger); break;
        default: break;
        }
    }
}

}
