/*
 * Starts the dedicated server: main declares the server's own options, prepares the program,
 * starts the engine and then launches the Serve coroutine beside the engine's loop. Serve checks
 * the key, starts the server and waits for the islands to load; a failed check throws to the
 * handler at its end, which quits with the cause.
 */
#include "app/GameProgram.h"
#include "app/StartupHooks.h"
#include "engine/core/Clock.h"
#include "engine/http/Http.h"
#include "engine/net/Server.h"
#include "engine/net/Transport.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/backend/records/CommonRecords.h"
#include "online/session/GaleborneNetworkManager.h"
#include "world/FleetIslandPersistence.h"

using namespace Galeborne;

namespace {

// Also bounds the wait in AwaitBriefly: 1/15 of a second, about 67 ms.
constexpr int FrameRate = 15;

/// Enters the server role, or ends the program with the reason why it cannot.
Task<> Serve(const App::GameProgram* program) {
    // The coroutine can still be running when AwaitBriefly returns, so `program` must outlive it;
    // main holds it until Engine::Run ends.
    try {
        if (!Online::HttpEconomyAuthority::HasServerAuthorityKey())
            throw std::runtime_error("no server key: set GALEBORNE_SERVER_KEY to the backend's key");
        Online::GaleborneNetworkManager& manager = *Online::GaleborneNetworkManager::Instance();
        manager.StartServer();
        if (!co_await World::FleetIslandPersistence::EnsureLoadedAsync())
            throw std::runtime_error(fmt::format("the backend at {} does not answer, or refuses the server key",
                                                 Online::GaleborneApiConfiguration::BaseUrl()));
        if (Net::Server::Active())
            Log::Info("Listening on {} port {} (UDP).", manager.Config.BindAddress, Net::Server::Port());
    } catch (const std::runtime_error& error) {
        Engine::Quit(program->Fail(error.what()));
    }
}

/// A backend nearby answers long before the second frame would look.
void AwaitBriefly(const Task<>& start) {
    constexpr double Step = 0.002;
    // Ends when Serve does, or after one frame's time. With steps of 0.002 s that is about 33
    // passes, if each uses up its step.
    for (const double end = Clock::RealTime() + 1.0 / FrameRate; start.IsRunning() && Clock::RealTime() < end;) {
        Http::Work(Step);
        Http::CompleteFinished();
    }
}

}

int main(int argc, char** argv) {
    App::GameProgram program("galeborne-server", "server",
                             "The dedicated game server. It reads the backend's key from GALEBORNE_SERVER_KEY.");
    // The port 0 in the check is a filler; only whether the address parses counts.
    program.commandLine.Value(
        "-bind", "ADDRESS", "the IP address to listen on; :: is every one",
        [](std::string_view value) { return Net::Address::Parse(std::string(value), 0).has_value(); });
    // The length is measured on what KeyOfOption makes of the value, not on the raw text.
    program.commandLine.Value("-server-key", "KEY", "the key, where the environment cannot carry it; 32 bytes or more",
                              [](std::string_view value) {
                                  return Online::HttpEconomyAuthority::KeyOfOption(value).size() >=
                                         Online::MinimumServerKeyBytes;
                              });
    program.commandLine.Flag("-allow-local-load-test", "admit load-test bots from this machine");
    if (const auto exitCode = program.Prepare(argc, argv)) return *exitCode;

    Log::EchoToStandardOutput();
    Engine::SetTargetFrameRate(FrameRate);
    Engine::Start(program.engineOptions, App::ServerHooks());
    AwaitBriefly(Serve(&program));
    return Engine::Run();
}
