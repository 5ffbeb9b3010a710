/*
 * The process forks before any engine starts, and the child sends its two port numbers through a
 * pipe once it is ready for the parent. In the child, Battle registers the accounts, waits for the
 * first connection and then steers captains and pirates frame by frame. In the parent,
 * MeasureClient starts the engine and Measure prints one table row for each scene; JoinBattle,
 * between them, signs in to one of those accounts and leaves a Gunner firing. Waiting for a
 * backend task means running frames until it is done.
 */
#include "app/StartupHooks.h"
#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Process.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/desktop/Desktop.h"
#include "engine/net/Manager.h"
#include "engine/net/Server.h"
#include "engine/text/Text.h"
#include "local_backend/HttpListener.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/GameSession.h"
#include "online/backend/HttpAuthenticationService.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "quests/DailyLoginRewardsHud.h"
#include "quests/NewCaptainTutorial.h"
#include "support/ScriptedCaptain.h"
#include "support/TemporaryFolder.h"
#include "support/TestBackend.h"
#include "ui/panels/MarketHud.h"
#include "ui/shell/AuthenticationScreen.h"
#include "ui/shell/GameSettings.h"
#include "world/PlayerShip.h"
#include "world/rules/MapExtent.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <list>

// The whole client, interface included, at its login screen and in a battle of fifteen captains against fifteen
// pirates, all in view. Server, backend and the other captains run in a second process, on loopback.
// Needs a display: `xvfb-run -s "-screen 0 1280x720x24" BattleRenderBenchmark [-seconds=N] [-quality=N]`.

using namespace Galeborne;
using namespace Galeborne::Online;

namespace {

using Steady = std::chrono::steady_clock;

constexpr DisplayMode WindowSize{1280, 720};
constexpr const char* PlayerName = "Rauf";
constexpr const char* Map = "1/1";
constexpr size_t ShipsOnEachSide = 15;
/// Half the stretch of sea that the camera shows at its usual zoom.
constexpr Vec2 Arena{20, 11};
constexpr double OrderInterval = 0.6;
constexpr double WarmUpSeconds = 2;
constexpr double BrandIntroSeconds = 4;
constexpr int ServerFrameRate = 15;

struct Ports {
    uint16_t Backend = 0;
    uint16_t Game = 0;
};

double SecondsSince(Steady::time_point start) {
    return std::chrono::duration<double>(Steady::now() - start).count();
}

void RunFor(double seconds) {
    for (const auto start = Steady::now(); SecondsSince(start) < seconds;) Engine::RunFrame();
}

// Keeps the engine running while the task is pending, so the frames that the task may depend on
// still happen. There is no time limit.
template <class Result>
Result Await(const Task<Result>& task) {
    while (!task.IsDone()) Engine::RunFrame();
    return task.Result();
}

// Both processes call this, since after the fork neither sees the other's settings.
void UseBackendAt(uint16_t port) {
    GaleborneApiConfiguration::SetBaseUrl(fmt::format("http://127.0.0.1:{}", port));
}

// Ships sail on the x-z plane, so Arena.y bounds z: x lies within 20 of the centre and z within
// 11.
Vec3 PointInArena() {
    return {Random::Float(-Arena.x, Arena.x), World::MapExtent::SailingHeight, Random::Float(-Arena.y, Arena.y)};
}

/// On the server: once the player is at sea, keeps the other twenty-nine ships afloat and firing around him.
class Battle final : public Component {
public:
    // The loop stops at 14 tokens, which with the player makes fifteen captains. The player's own
    // token is dropped, because his client signs in with the password.
    explicit Battle(Testing::TestBackend& backend) {
        Enlist(backend, PlayerName, Vec3(0));
        while (tokens.size() + 1 < ShipsOnEachSide)
            tokens.push_back(Enlist(backend, fmt::format("Kaptan{}", tokens.size()), PointInArena()));
    }

    void OnFrame() override {
        // Until a client connects there are neither pirates nor other captains, so the login
        // screen is measured without a battle going on in the other process.
        if (Net::Server::ConnectionCount() == 0) return;
        // The exchange empties `tokens`, so the captains are created once and later frames loop
        // over nothing.
        for (const std::string& token : std::exchange(tokens, {}))
            captains.emplace_back(token, Testing::CaptainOptions{.port = Net::Server::Port(), .record = false});
        for (Testing::ScriptedCaptain& captain : captains) captain.Update();
        if (Clock::PreciseUnscaledTime() < nextOrders) return;
        nextOrders = Clock::PreciseUnscaledTime() + OrderInterval;
        // Must come before the orders below: it fills empty handles on the first round and
        // replaces lost pirates later, so that every handle can be dereferenced.
        for (Handle<NetworkNpcAvatar>& pirate : pirates) KeepInArena(pirate);
        // Captain number n fires at pirate number n. With 14 captains here, the fifteenth pirate
        // is left to the player.
        for (size_t side = 0; Testing::ScriptedCaptain & captain : captains) GiveOrders(captain, *pirates[side++]);
    }

private:
    static std::string Enlist(Testing::TestBackend& backend, const std::string& name, Vec3 berth) {
        const AuthResult account = backend.Register(name);
        // Awaited, so that the berth is stored before anyone signs in to the account.
        Await(HttpEconomyAuthority::SaveServerWorldAsync(
            account.PlayerId, {.mapId = Map, .positionX = berth.x, .positionZ = berth.z, .healthRatio = 1}));
        return account.AccessToken;
    }

    static void KeepInArena(Handle<NetworkNpcAvatar>& pirate) {
        // The limit is 24 from the centre. A corner of the arena lies about 22.8 away on the
        // plane, so a pirate placed there isn't replaced for its position alone.
        if (pirate && !pirate->IsSunk() && glm::length(pirate->Owner().Position()) < Arena.x * 1.2f) return;
        if (pirate) Net::Server::Destroy(*pirate);
        pirate = Scene::Instantiate(std::string(NetworkNpcProtocol::Template))->Get<NetworkNpcAvatar>();
        pirate->Configure(Map, "Korsan", World::NpcArchetype::Pirate, PointInArena());
        Net::Server::Spawn(*pirate);
    }

    static void GiveOrders(Testing::ScriptedCaptain& captain, const NetworkNpcAvatar& enemy) {
        if (!captain.IsInitialized()) return;
        // One chance in four every 0.6 s gives each captain a new course about every 2.4 s.
        if (Random::Value() < 0.25f) captain.Send(CmdSetDestination{PointInArena()});
        captain.Send(CmdRequestNpcBroadside{enemy.NetworkId(), 0, false});
    }

    std::vector<std::string> tokens;
    // A list builds each captain in place and never moves it.
    std::list<Testing::ScriptedCaptain> captains;
    std::array<Handle<NetworkNpcAvatar>, ShipsOnEachSide> pirates;
    double nextOrders = 0;
};

/// Reports its ports into the pipe, and serves until the benchmark's process ends.
int Serve(int pipeEnd) {
    // The kernel sends SIGTERM here when the parent dies, so no server is left running after the
    // benchmark.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const Testing::TemporaryFolder dataFolder;
    Testing::FakeHttp unused;
    Testing::TestBackend backend(unused);
    const LocalBackend::HttpListener listener(backend.service, "127.0.0.1", 0);
    UseBackendAt(listener.Port());
    Engine::Start({.arguments = {"server", "-port=0"}, .dataFolder = dataFolder.Path()}, App::ServerHooks());
    // With the manager disabled, the pirates in view are the ones that Battle keeps.
    NetworkNpcWorldManager::Instance()->SetEnabled(false);
    Net::Manager::Instance()->StartServer();
    Scene::Create("Battle").Add<Battle>(backend);
    Engine::SetTargetFrameRate(ServerFrameRate);
    const Ports ports{listener.Port(), Net::Server::Port()};
    // Sent last, after Battle's constructor has registered the accounts, so the client can't try
    // to sign in before its account exists.
    return write(pipeEnd, &ports, sizeof ports) == sizeof ports ? Engine::Run() : 1;
}

/// The player's part: no window in the way, and the guns on a pirate in range.
struct Gunner final : Component {
    void OnFrame() override {
        if (auto* rewards = Quests::DailyLoginRewardsHud::Instance(); rewards && rewards->IsOpen()) rewards->Close();
        auto& guns = *World::PlayerShipComponent<Combat::ShipCombatController>();
        for (const auto* pirate : Scene::All<NetworkNpcAvatar>()) {
            // Checked for each pirate, so the search stops as soon as an attack has begun, and the
            // next pirate in range is tried if it hasn't.
            if (guns.AttackActive()) return;
            if (glm::distance(pirate->Owner().Position(), guns.Owner().Position()) > Arena.y) continue;
            guns.SetTarget(pirate->Owner().Get<Combat::Damageable>());
            guns.StartAttack();
        }
    }
};

// Signs in by code, without the login form. The engine must be running by then, since the waits
// run frames, and the closing warm-up keeps the arrival out of the measurements.
void JoinBattle() {
    HttpAuthenticationService accounts;
    GameSession::Begin(Await(accounts.LoginAsync(PlayerName, Testing::TestBackend::Password)));
    Clock::SetTimeScale(1);
    Quests::NewCaptainTutorial::RestoreCompletion();
    UI::AuthenticationScreen::AttachRespawnController();
    Scene::Create("Gunner").Add<Gunner>();
    RunFor(WarmUpSeconds);
}

void Measure(std::string_view scene, int quality, double seconds) {
    UI::GameSettings::Edit().quality = quality;
    Display::SetQualityLevel(quality);
    // With vertical sync on, the display's refresh rate would cap the frame rate.
    Display::SetVerticalSync(false);
    // Frames right after a change of quality aren't typical, so they pass before timing starts.
    RunFor(WarmUpSeconds);

    const auto start = Steady::now();
    // This clock adds up the processor time of all threads in this process, but not of the
    // server's. At 12 s of it over 600 frames in 8 s, the row shows 20 ms of CPU for frames that
    // lasted 13.3 ms.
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

void MeasureClient(std::vector<std::string> arguments) {
    // Started before the window and the engine are made, so the time to the first frame covers
    // both.
    const auto start = Steady::now();
    const Testing::TemporaryFolder dataFolder;
    const Desktop desktop({"Galeborne", WindowSize});
    Engine::Start({.arguments = std::move(arguments), .dataFolder = dataFolder.Path(), .headless = false},
                  App::ClientHooks({}));
    Engine::RunFrame();
    fmt::print("{}; first frame after {:.2f} s\n\n", desktop.GraphicsDevice(), SecondsSince(start));

    // A missing or unreadable option falls back to 8 seconds.
    const int seconds = Text::ParseInt(Process::Option("-seconds=").value_or("")).value_or(8);
    const auto onlyQuality = Text::ParseInt(Process::Option("-quality=").value_or(""));
    const int usualQuality = Display::QualityLevel();
    fmt::print("| scene | quality | frames a second | slowest frame, ms | CPU a frame, all threads, ms | MiB |\n"
               "|---|---|---|---|---|---|\n");
    if (onlyQuality) {
        JoinBattle();
        Measure("battle of 30 ships", *onlyQuality, seconds);
    } else {
        RunFor(BrandIntroSeconds);
        Measure("login screen", usualQuality, seconds);
        JoinBattle();
        // The usual quality comes second, so the row with the market open can be compared with the
        // one just above it.
        for (const int quality : {0, usualQuality}) Measure("battle of 30 ships", quality, seconds);
        UI::MarketHud::OpenMarket();
        Measure("the same, market open", usualQuality, seconds);
    }
    Engine::Shutdown();
}

}

int main(int argc, char** argv) {
    int ends[2] = {};
    if (pipe(ends) != 0) return 1;
    // Forked before any window or thread exists, because a child process inherits only the thread
    // that called fork.
    if (fork() == 0) return Serve(ends[1]);
    // Once the parent's copy of the writing end is closed, a child that dies early makes the read
    // below return 0 instead of blocking for ever.
    close(ends[1]);
    Ports ports;
    if (read(ends[0], &ports, sizeof ports) != sizeof ports) return 1;

    UseBackendAt(ports.Backend);
    std::vector<std::string> arguments(argv, argv + argc);
    arguments.push_back(fmt::format("-port={}", ports.Game));
    MeasureClient(std::move(arguments));
}
