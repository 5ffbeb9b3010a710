#include "app/StartupHooks.h"
#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Process.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/desktop/Desktop.h"
#include "engine/net/Manager.h"
#include "engine/net/MemoryTransport.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/NewCaptainTutorial.h"
#include "support/ScriptedCaptain.h"
#include "support/TemporaryFolder.h"
#include "support/TestBackend.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/GameSettings.h"
#include "world/PlayerShip.h"

#include <chrono>
#include <ctime>
#include <list>

// The whole client, interface included, at its login screen and in a battle of fifteen captains against fifteen
// pirates, all on screen. Server, backend and the other captains run in this process too and count towards every
// figure. Needs a display: `xvfb-run -s "-screen 0 1280x720x24" BattleRenderBenchmark [-seconds=N] [-quality=N]`.

using namespace Galeborne;
using namespace Galeborne::Online;

namespace {

using Steady = std::chrono::steady_clock;

constexpr DisplayMode WindowSize{1280, 720};
constexpr size_t ShipsOnEachSide = 15;
constexpr const char* Map = "1/1";
/// Half the stretch of sea that the camera shows at its usual zoom.
constexpr Vec2 Arena{20, 11};
constexpr double OrderInterval = 0.6;
constexpr double WarmUpSeconds = 2;

double SecondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

Vec3 PointInArena() {
    return {Random::Float(-Arena.x, Arena.x), NetworkNpcAvatar::SailingHeight, Random::Float(-Arena.y, Arena.y)};
}

void RunFor(double seconds) {
    for (const auto start = Steady::now(); SecondsSince(start) < seconds;) Engine::RunFrame();
}

/// Signs the player in, and keeps thirty ships afloat and firing around the middle of the screen.
class Battle {
public:
    explicit Battle(Testing::TestBackend& backend) {
        Net::Transport::Install(std::make_shared<Net::MemoryTransport>(1, Clock::PreciseUnscaledTime));
        NetworkNpcWorldManager::Instance()->SetEnabled(false);
        GameSession::Begin(Enlist(backend, "Rauf", Vec3(0)));
        Clock::SetTimeScale(1);
        Quests::NewCaptainTutorial::RestoreCompletion();
        Net::Manager::Instance()->StopHost();
        Net::Manager::Instance()->StartHost();
        while (captains.size() + 1 < ShipsOnEachSide)
            captains.emplace_back(Enlist(backend, fmt::format("Kaptan{}", captains.size()), PointInArena()).AccessToken);
        Engine::LateFrameEnded.Subscribe(this, &Battle::Update);
    }

    ~Battle() {
        Engine::LateFrameEnded.Unsubscribe(this);
        Net::Manager::Instance()->StopHost();
    }

private:
    static AuthResult Enlist(Testing::TestBackend& backend, const std::string& name, Vec3 berth) {
        const AuthResult account = backend.Register(name);
        HttpEconomyAuthority::SaveServerWorldAsync(
            account.PlayerId, {.mapId = Map, .positionX = berth.x, .positionZ = berth.z, .healthRatio = 1});
        return account;
    }

    void Update() {
        for (Testing::ScriptedCaptain& captain : captains) captain.Update();
        if (auto* rewards = Quests::DailyLoginRewardsHud::Instance(); rewards && rewards->IsOpen()) rewards->Close();
        if (Clock::PreciseUnscaledTime() < nextOrders) return;
        nextOrders = Clock::PreciseUnscaledTime() + OrderInterval;

        for (Handle<NetworkNpcAvatar>& pirate : pirates) KeepInArena(pirate);
        for (size_t side = 1; Testing::ScriptedCaptain& captain : captains) GiveOrders(captain, *pirates[side++]);
        auto& guns = *World::PlayerShipComponent<Combat::ShipCombatController>();
        guns.SetTarget(pirates.front()->Owner().Get<Combat::Damageable>());
        guns.StartAttack();
    }

    static void KeepInArena(Handle<NetworkNpcAvatar>& pirate) {
        if (pirate && !pirate->IsSunk() && glm::length(pirate->Owner().Position()) < Arena.x * 1.2f) return;
        if (pirate) Net::Server::Destroy(*pirate);
        pirate = Scene::Instantiate(std::string(NetworkNpcProtocol::Template))->Get<NetworkNpcAvatar>();
        const auto kind = Random::Value() < 0.5f ? World::NpcArchetype::Pirate : World::NpcArchetype::Trader;
        pirate->Configure(Map, "Korsan", kind, PointInArena());
        Net::Server::Spawn(*pirate);
    }

    static void GiveOrders(Testing::ScriptedCaptain& captain, const NetworkNpcAvatar& enemy) {
        if (!captain.IsInitialized()) return;
        if (Random::Value() < 0.25f) captain.Send(CmdSetDestination{PointInArena()});
        captain.Send(CmdRequestNpcBroadside{enemy.NetworkId(), 0, false});
        captain.ForgetReceived();
    }

    std::list<Testing::ScriptedCaptain> captains;
    std::array<Handle<NetworkNpcAvatar>, ShipsOnEachSide> pirates;
    double nextOrders = 0;
};

void Measure(std::string_view scene, int quality, double seconds) {
    UI::GameSettings::Edit().quality = quality;
    Display::SetQualityLevel(quality);
    Display::SetVerticalSync(false);
    RunFor(WarmUpSeconds);

    const auto start = Steady::now();
    const std::clock_t processorStart = std::clock();
    int frames = 0;
    double slowest = 0;
    for (; SecondsSince(start) < seconds; ++frames) {
        const auto frameStart = Steady::now();
        Engine::RunFrame();
        slowest = std::max(slowest, SecondsSince(frameStart));
    }
    const double processorSeconds = double(std::clock() - processorStart) / CLOCKS_PER_SEC;
    fmt::print("| {} | {} | {:.1f} | {:.0f} | {:.1f} | {} |\n", scene, quality, frames / SecondsSince(start),
               slowest * 1000, processorSeconds * 1000 / frames, Process::ResidentBytes() >> 20);
    std::fflush(stdout);
}

}

int main(int argc, char** argv) {
    const auto start = Steady::now();
    const Testing::TemporaryFolder dataFolder;
    const auto http = std::make_shared<Testing::FakeHttp>();
    Testing::TestBackend backend(*http);
    Http::SetTransport(http);
    const Desktop desktop({"Galeborne", WindowSize});
    Engine::Start({.arguments = {argv, argv + argc}, .dataFolder = dataFolder.Path(), .headless = false},
                  App::ClientHooks({}));
    Engine::RunFrame();
    fmt::print("{}; first frame after {:.2f} s\n\n", desktop.GraphicsDevice(), SecondsSince(start));

    const int seconds = Text::ParseInt(Process::Option("-seconds=").value_or("")).value_or(8);
    const auto onlyQuality = Text::ParseInt(Process::Option("-quality=").value_or(""));
    const int usualQuality = Display::QualityLevel();
    fmt::print("| scene | quality | frames a second | slowest frame, ms | CPU a frame, all threads, ms | MiB |\n"
               "|---|---|---|---|---|---|\n");
    if (!onlyQuality) {
        RunFor(WarmUpSeconds * 2);
        Measure("login screen", usualQuality, seconds);
    }
    {
        const Battle battle(backend);
        RunFor(WarmUpSeconds);
        for (int quality = onlyQuality.value_or(0); quality <= onlyQuality.value_or(usualQuality); ++quality)
            Measure("battle of 30 ships", quality, seconds);
        if (!onlyQuality) {
            UI::MarketHud::OpenMarket();
            Measure("the same, market open", usualQuality, seconds);
        }
    }
    Engine::Shutdown();
}
