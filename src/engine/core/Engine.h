#pragma once

#include "engine/core/Event.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Galeborne {

struct EngineOptions {
    /// The command line, the program's own path first.
    std::vector<std::string> arguments;
    std::filesystem::path dataFolder;
    /// No window, graphics or sound: the server and the bots.
    bool headless = true;
    /// The touch layouts.
    bool mobile = false;
    /// As the driver names it.
    std::string graphicsDevice = "none";
};

/// What a program does at its start, phase by phase.
struct StartupHooks {
    using Hooks = std::vector<std::function<void()>>;

    Hooks resetStatics;
    Hooks beforeScene;
    Hooks scene;
    Hooks afterScene;
};

/// Owns the frame. A frame is: `FrameBegan`, finished HTTP requests, starts, frame callbacks, due delays,
/// late-frame callbacks, `LateFrameEnded`, `Presenting`, destruction.
class Engine {
public:
    /// Where input and network messages come in.
    static inline Event<> FrameBegan;
    /// Where network messages go out.
    static inline Event<> LateFrameEnded;
    /// Every few milliseconds while `Run` waits for the next frame: where a server reads ahead what has arrived.
    static inline Event<> Idling;
    /// Where the GUI runs and the picture is drawn.
    static inline Event<> Presenting;
    /// After the components' quit callbacks, while the scene still exists.
    static inline Event<> Quitting;
    /// After the scene's end: the place to release windows, devices and caches.
    static inline Event<> Stopped;

    static void Start(EngineOptions options, const StartupHooks& hooks = {});
    static void RunFrame();
    /// Runs frames at the target rate until `Quit`, SIGINT or SIGTERM, then shuts down. Returns the exit code.
    static int Run();
    /// Quit callbacks, a bounded wait for the requests in flight, then the scene's destruction.
    static void Shutdown();

    /// `Run` does this itself; a program calls it earlier when its start takes long.
    static void QuitOnSignals();
    /// Ends `Run` after this frame.
    static void Quit(int exitCode = 0);
    static bool IsQuitting();

    static int TargetFrameRate();
    /// 0 or less: no limit.
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsHeadless();
    static bool IsMobile();
    static const std::vector<std::string>& Arguments();
    /// The persistent data folder.
    static const std::filesystem::path& DataFolder();
    static std::string Version();
    static const std::string& GraphicsDevice();
};

}
