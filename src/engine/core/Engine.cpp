#include "engine/core/Engine.h"

#include "engine/core/Clock.h"
#include "engine/core/KeyedLogThrottle.h"
#include "engine/core/LogThrottle.h"
#include "engine/core/Scene.h"
#include "engine/http/Http.h"
#include "engine/io/Preferences.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace Galeborne {
namespace {

using Steady = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr Seconds RequestGraceAtQuit{5};
/// How often a frame's idle time looks for what has arrived: answers, and datagrams before their socket fills up.
constexpr std::chrono::milliseconds IdleStep{8};

EngineOptions options;
int targetFrameRate = 0;
int requestedExitCode = 0;
bool running = false;
std::atomic<bool> quitRequested;

void IdleUntil(Steady::time_point deadline) {
    while (!quitRequested && Steady::now() < deadline) {
        // First as soon as the frame is over, which may have been long.
        Engine::Idling.Raise();
        const auto step = std::min(deadline, Steady::now() + IdleStep);
        Http::Work(Seconds(step - Steady::now()).count());
        // Nobody hears an answer before the next frame: let them gather.
        std::this_thread::sleep_until(step);
    }
}

/// Lets last saves and grants arrive, and those that their completion sends in turn.
void FinishRequests() {
    // Counted in steps as well as in time, so that a transport that never blocks cannot hold a shutdown up.
    constexpr double Step = 0.01;
    const auto deadline = Steady::now() + RequestGraceAtQuit;
    for (int steps = 0; Http::InFlight() > 0 && Steady::now() < deadline && steps < 5000; ++steps) {
        Http::Work(Step);
        Http::CompleteFinished();
    }
}

}

void Engine::Start(EngineOptions startOptions, const StartupHooks& hooks) {
    options = std::move(startOptions);
    running = true;

    Clock::Reset();
    Preferences::Open(options.dataFolder / "preferences.json");
    for (const auto* phase : {&hooks.resetStatics, &hooks.beforeScene, &hooks.scene, &hooks.afterScene})
        for (const auto& hook : *phase) Log::Guard(hook);
}

void Engine::RunFrame() {
    Clock::BeginFrame();
    FrameBegan.Raise();
    Http::CompleteFinished();
    Scene::RunStarts();
    Scene::RunFrame();
    Delay::ResumeDue();
    Scene::RunStarts();
    Scene::RunLateFrame();
    LateFrameEnded.Raise();
    Presenting.Raise();
    Scene::EndFrame();
    LogThrottle::Peers().Report();
    KeyedLogThrottle::Peers().Report();
    Log::ReportLeftOut();
}

void Engine::QuitOnSignals() {
    std::signal(SIGPIPE, SIG_IGN);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { quitRequested = true; });
}

int Engine::Run() {
    QuitOnSignals();
    auto nextFrame = Steady::now();
    while (!quitRequested) {
        RunFrame();
        const Seconds interval(targetFrameRate > 0 ? 1.0 / targetFrameRate : 0);
        // A late frame is not made up for by a burst of early ones.
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<Steady::duration>(interval), Steady::now());
        IdleUntil(nextFrame);
    }
    Shutdown();
    return std::exchange(requestedExitCode, 0);
}

void Engine::Shutdown() {
    if (!std::exchange(running, false)) return;
    quitRequested = true;
    Scene::NotifyQuit();
    Quitting.Raise();
    FinishRequests();
    Scene::Clear();
    FinishRequests();
    Detail::Flow::AbandonAll();
    Scene::Clear();
    Delay::Reset();
    Http::Reset();
    Preferences::Save();
    Stopped.Raise();
    quitRequested = false;
}

void Engine::Quit(int exitCode) {
    if (!quitRequested.exchange(true)) requestedExitCode = exitCode;
}

bool Engine::IsQuitting() {
    return quitRequested;
}
int Engine::TargetFrameRate() {
    return targetFrameRate;
}
void Engine::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate = framesPerSecond;
}
bool Engine::IsHeadless() {
    return options.headless;
}
bool Engine::IsMobile() {
    return options.mobile;
}
const std::vector<std::string>& Engine::Arguments() {
    return options.arguments;
}
const std::filesystem::path& Engine::DataFolder() {
    return options.dataFolder;
}
std::string Engine::Version() {
    return GALEBORNE_VERSION;
}
const std::string& Engine::GraphicsDevice() {
    return options.graphicsDevice;
}

}
