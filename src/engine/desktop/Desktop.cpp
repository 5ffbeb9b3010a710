/*
 * Plugs the window's devices, renderer, decoder and loudspeakers into the engine's global hooks,
 * and takes them out again at the end. Two engine events then drive each frame. The first gathers
 * window events and input; the second draws the scene, paints the interface over it and shows the
 * result.
 */
#include "engine/desktop/Desktop.h"

#include "engine/core/Engine.h"
#include "engine/desktop/FileDecoder.h"
#include "engine/desktop/FreeTypeFont.h"
#include "engine/desktop/Loudspeakers.h"
#include "engine/desktop/WindowEvents.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"

namespace Galeborne {

namespace {

constexpr DisplayMode DefaultWindowSize{1280, 720};
/// The first level with shadows; multisampling is too dear without a graphics processor.
constexpr int SoftwareQualityLevel = 1;

}

Desktop::Desktop(const DesktopOptions& options)
    : window(options.Title, options.WindowSize.value_or(DefaultWindowSize)),
      loudspeakers(OpenLoudspeakers()),
      keepsStartSize(options.WindowSize.has_value()) {
    if (window.IsSoftwareRendered()) Display::SetQualityLevel(SoftwareQualityLevel);
    Rendering::Device = &renderer;
    Sound::SetDevice(loudspeakers.get());
    Assets::SetDecoder(std::make_unique<FileDecoder>());
    FreeTypeFont::Install();
    WindowEvents::ConnectDevices();
    InputFeed::SetMouseIsFinger(options.MouseIsFinger);
    Engine::FrameBegan.Subscribe(this, &Desktop::BeginFrame);
    Engine::Presenting.Subscribe(this, &Desktop::Present);
}

// This body runs before the members are destroyed, so no global still points at the renderer or
// the loudspeakers when they go.
Desktop::~Desktop() {
    Engine::FrameBegan.Unsubscribe(this);
    Engine::Presenting.Unsubscribe(this);
    InputFeed::SetDevice({});
    Assets::SetDecoder(nullptr);
    Sound::SetDevice(nullptr);
    Rendering::Features.clear();
    Rendering::Device = nullptr;
}

void Desktop::BeginFrame() {
    WindowEvents::Pump();
    // A mode request is taken and dropped before the window follows the display, so that a size
    // given in the options survives the first frame.
    if (keepsStartSize) Display::TakeModeRequest();
    window.FollowDisplay();
    InputFeed::BeginFrame();
}

void Desktop::Present() {
    // Comes first because the renderer, for its backdrops, and the painter both use this frame's
    // draw list.
    GuiSystem::RunFrame();
    renderer.RenderToWindow(Screen::Width(), Screen::Height(), window.PictureScale(),
                            GlInterface::Backdrops(GuiSystem::DrawList()));
    painter.Paint(GuiSystem::DrawList(), Screen::Width(), Screen::Height());
    window.Present();
    if (std::exchange(keepsStartSize, false)) Display::TakeModeRequest();
}

}
