#pragma once

#include "engine/graphics/Display.h"

#include <chrono>
#include <optional>
#include <string>

struct SDL_Window;

namespace Galeborne {

/// The game's window and its OpenGL ES context. It keeps Screen and Display up to date.
class Window {
public:
    /// Throws std::runtime_error, with a line for the player, when there is no display or no usable driver.
    Window(const std::string& title, const DisplayMode& size);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Carries out what the game asked of Display, and reports the window's state.
    void FollowDisplay();
    void Present();

    /// Below 1 in full screen at a mode smaller than the monitor's.
    float PictureScale() const;
    const std::string& DeviceName() const { return deviceName; }
    bool IsSoftwareRendered() const;

private:
    void Open(const std::string& title, const DisplayMode& size);
    void Close();
    void ListModes(const DisplayMode& size);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::string deviceName;
    std::vector<DisplayMode> modes;
    int refreshRate = 60;
    std::optional<int> fullscreenHeight;
    std::optional<bool> verticalSync;
    std::chrono::steady_clock::time_point lastPresent;
};

}
