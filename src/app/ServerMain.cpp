#include "app/GameProgram.h"
#include "app/StartupHooks.h"

using namespace Galeborne;

namespace {

constexpr int FrameRate = 15;

}

int main(int argc, char** argv) {
    App::GameProgram program("galeborne-server", "server",
                             "The dedicated game server. It reads the backend's key from GALEBORNE_SERVER_KEY.");
    program.commandLine.Value("-bind", "ADDRESS", "the IP address to listen on; :: is every one");
    program.commandLine.Value("-server-key", "KEY", "the key, where the environment cannot carry it");
    program.commandLine.Flag("-allow-local-load-test", "admit load-test bots from this machine");
    if (const auto exitCode = program.Prepare(argc, argv)) return *exitCode;

    Log::EchoToStandardOutput();
    Engine::SetTargetFrameRate(FrameRate);
    Engine::Start(program.engineOptions, App::ServerHooks());
    return Engine::Run();
}
