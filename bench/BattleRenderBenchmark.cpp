#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/desktop/FileDecoder.h"
#include "engine/desktop/GlRenderer.h"
#include "engine/desktop/Window.h"
#include "engine/graphics/Camera.h"
#include "presentation/CombatFx.h"
#include "presentation/ShipWakeEffect.h"
#include "presentation/ocean/Ocean.h"
#include "support/TemporaryFolder.h"
#include "world/IslandWorldSystem.h"
#include "world/ShipVisualAlignment.h"

#include <benchmark/benchmark.h>

// The world's share of a frame, without interface or network: thirty ships circle and fire beside an island, all on
// screen at 1280 x 720, at each quality level. Needs a display; run it under xvfb-run for the software driver.

using namespace Galeborne;
using namespace Galeborne::Presentation;

namespace {

constexpr DisplayMode Size{1280, 720};
constexpr int ShipCount = 30;
constexpr float FrameSeconds = 1.0f / 30;
constexpr float BroadsidesPerSecond = 0.3f;
constexpr int WarmUpFrames = 30;

struct Gunboat final : Component {
    void OnFrame() override {
        Entity& ship = Owner();
        ship.SetPose(ship.Position() + ship.Forward() * (4 * FrameSeconds), ship.Rotation() * Math::Euler(0, 2, 0));
        if (Random::Value() > BroadsidesPerSecond * FrameSeconds) return;
        for (int gun = -1; gun <= 1; ++gun) {
            const Vec3 muzzle = ship.Position() + ship.Forward() * float(gun) + Axis::Up;
            CombatFx::SpawnMuzzleFlash(muzzle, ship.Right());
            CombatFx::SpawnImpact(muzzle + ship.Right() * 9.0f, Colors::White);
        }
    }
};

void BuildBattle() {
    constexpr Vec3 CameraOffset(0, 31, -24.5f);
    auto& camera = Scene::Create("Camera").Add<Camera>();
    camera.Owner().SetPose(CameraOffset, Math::LookRotation(-CameraOffset));
    Ocean::Create();
    Ocean::CreateSun();
    World::IslandWorldSystem::Create();
    for (int i = 0; i < ShipCount; ++i) {
        const std::string path = fmt::format("Models/NPC/Elite/elit{}", 1 + i % 12);
        Entity& ship = Scene::Create("Ship");
        ship.SetPose({i % 10 * 6 - 27, 0.52f, i / 10 * 7 - 10}, Math::Euler(0, Random::Float(0, 360), 0));
        Entity& model = Assets::LoadModel(path)->Instantiate(&ship);
        World::ShipVisualAlignment::AlignForResource(model, path);
        ShipWakeEffect::Ensure(&ship, &model);
        ship.Add<Gunboat>();
    }
}

}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const Testing::TemporaryFolder dataFolder;
    Display::SetVerticalSync(false);
    Window window("Battle", Size);
    GlRenderer renderer;
    Assets::SetDecoder(std::make_unique<FileDecoder>());
    Clock::UseManualTime(Clock::UtcNow());
    Engine::Start({.dataFolder = dataFolder.Path(), .headless = false}, {.scene = {BuildBattle}});

    const auto drawFrame = [&] {
        Clock::Advance(FrameSeconds);
        Engine::RunFrame();
        renderer.RenderToWindow(Size.Width, Size.Height, 1);
        window.Present();
    };
    benchmark::RegisterBenchmark("Battle/quality",
                                 [&](benchmark::State& state) {
                                     Display::SetQualityLevel(static_cast<int>(state.range(0)));
                                     for (int i = 0; i < WarmUpFrames; ++i) drawFrame();
                                     while (state.KeepRunning()) drawFrame();
                                 })
        ->DenseRange(0, static_cast<int>(Display::QualityLevels().size()) - 1)
        ->Iterations(90)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    Engine::Shutdown();
}
