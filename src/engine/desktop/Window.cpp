/*
 * Opens a window with an OpenGL ES context through SDL and keeps it in step with the display
 * settings. FollowDisplay applies requested changes and reports the resulting size and modes back,
 * while Present shows the picture and paces the frames. Fullscreen leaves the monitor's own
 * resolution alone: the requested height is only remembered, and PictureScale turns it into a
 * smaller picture.
 */
#include "engine/desktop/Window.h"

#include "engine/desktop/GlObject.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"

#include <SDL.h>
#include <malloc.h>

#include <stdexcept>
#include <thread>
#include <tuple>

namespace Galeborne {

namespace {

/// Offered where they fit, since some displays report nothing but their own size.
constexpr DisplayMode UsualSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}};
constexpr int SmallestSide = 240;

/// A software driver allocates and frees megabytes each frame. Handing them back to the system every time costs
/// two thirds of the frame rate.
void KeepFreedMemory() {
    // Keeps up to 512 MB free at the top of the heap. Raising the second limit makes blocks under
    // 32 MB come from that heap, rather than from mappings of their own that go back to the system
    // when freed.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

}

Window::Window(const std::string& title, const DisplayMode& size) {
    try {
        Open(title, size);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so a half-opened
        // window is taken down here.
        Close();
        throw;
    }
    if (IsSoftwareRendered()) KeepFreedMemory();
    // Needs a current context for the query, and must be settled before textures are made, since
    // their storage format depends on it.
    GlStoresBlueFirst = IsSoftwareRendered() && SDL_GL_ExtensionSupported("GL_EXT_texture_format_BGRA8888");
    ListModes(size);
    FollowDisplay();
    SDL_StartTextInput();
}

Window::~Window() {
    Close();
}

void Window::Open(const std::string& title, const DisplayMode& size) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("no display to open a window on");
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // These drivers show nothing to anyone, so they count as no display unless the hint asks for a
    // driver by name.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
        throw std::runtime_error("no display to open a window on");

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    // The window itself needs no depth buffer: scenes are drawn into a CameraTarget, and only the
    // finished picture reaches the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.Width, size.Height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) Fail("the graphics driver does not offer OpenGL ES 3.1");
    GlContextIsAlive = true;
    SDL_SetWindowMinimumSize(window, SmallestSide, SmallestSide);
    if (const GLubyte* name = glGetString(GL_RENDERER)) deviceName = reinterpret_cast<const char*>(name);
}

// Also runs after a failed Open, when there may be no context or window yet. The context goes
// before the window it was made for.
void Window::Close() {
    GlContextIsAlive = false;
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::ListModes(const DisplayMode& size) {
    // SDL gives a negative index on failure; the first monitor then stands in.
    const int monitor = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_DisplayMode desktop{};
    SDL_GetDesktopDisplayMode(monitor, &desktop);
    if (desktop.refresh_rate > 0) refreshRate = desktop.refresh_rate;

    // The starting size is listed even if the monitor does not report it. Modes of equal size stay
    // in the list, and the sort sets no order between them.
    modes = {{size.Width, size.Height, refreshRate}};
    for (const DisplayMode& usual : UsualSizes)
        if (usual.Width <= desktop.w && usual.Height <= desktop.h)
            modes.push_back({usual.Width, usual.Height, refreshRate});
    for (int index = 0; index < SDL_GetNumDisplayModes(monitor); ++index)
        if (SDL_DisplayMode mode{}; SDL_GetDisplayMode(monitor, index, &mode) == 0)
            modes.push_back({mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : refreshRate});
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return std::tie(a.Width, a.Height) < std::tie(b.Width, b.Height);
    });
}

void Window::FollowDisplay() {
    if (const auto request = Display::TakeModeRequest()) {
        // This kind of fullscreen covers the desktop without switching the monitor's mode, so the
        // requested width and refresh rate are not used.
        SDL_SetWindowFullscreen(window, request->Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        fullscreenHeight = request->Fullscreen ? std::optional(request->Mode.Height) : std::nullopt;
        if (!request->Fullscreen) {
            SDL_SetWindowSize(window, request->Mode.Width, request->Mode.Height);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (verticalSync != Display::VerticalSync()) {
        verticalSync = Display::VerticalSync();
        SDL_GL_SetSwapInterval(Display::VerticalSync() ? 1 : 0);
    }
    int width = 0, height = 0;
    // Asks for pixels, which can outnumber the window's own units on a dense display.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
    Display::Report(modes, refreshRate, fullscreenHeight.has_value());
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
    // A software driver, or a hidden window, does not wait for the monitor; without this it would spin.
    const std::chrono::microseconds shortestFrame(950'000 / refreshRate);
    // At 60 Hz the shortest frame is 950000 / 60 = 15833 microseconds, a little under the
    // monitor's 16667, so that the sleep ends early enough for a driver that does wait to set the
    // pace.
    if (Display::VerticalSync()) std::this_thread::sleep_until(lastPresent + shortestFrame);
    lastPresent = std::chrono::steady_clock::now();
}

// A requested height of 720 on a screen of 1440 gives 0.5. Heights above the screen's are held at
// 1, and a plain window gives 1 as well.
float Window::PictureScale() const {
    return std::min(1.0f, float(fullscreenHeight.value_or(Screen::Height())) / float(Screen::Height()));
}

bool Window::IsSoftwareRendered() const {
    return Text::Contains(deviceName, "llvmpipe") || Text::Contains(deviceName, "softpipe") ||
           Text::ContainsIgnoreCase(deviceName, "software");
}

}
