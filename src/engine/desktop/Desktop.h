#pragma once

#include "engine/audio/Sound.h"
#include "engine/desktop/GlInterface.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Window.h"

namespace Galeborne {

struct DesktopOptions {
    std::string Title;
    /// Wins over the stored display settings at the start.
    std::optional<DisplayMode> WindowSize;
    bool MouseIsFinger = false;
};

/// Gives the engine a window, input, art and sound for as long as it exists. Create it before the engine starts.
class Desktop {
public:
    /// Throws std::runtime_error, with a line for the player, when no window can be opened.
    explicit Desktop(const DesktopOptions& options);
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    const std::string& GraphicsDevice() const { return window.DeviceName(); }

private:
    void BeginFrame();
    void Present();

    Window window;
    GlRenderer renderer;
    GlInterface painter;
    std::unique_ptr<SoundDevice> loudspeakers;
    bool keepsStartSize;
};

}
