#include "../full_server/Options.h"
#include "FaultRun.h"
#include "HandshakeFlood.h"

#include <csignal>

using namespace Galeborne;
using namespace Galeborne::Bench;

namespace {

int FloodHandshakes(const HandshakeFlood::Flood& flood) {
    try {
        HandshakeFlood run(flood);
        run.Run();
        fmt::print("{}\n", run.Summary());
        run.RequirePromises();
        fmt::print("Every promise held.\n");
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "FaultRun: {}\n", error.what());
        return 1;
    }
}

}

int main(int argc, char** argv) {
    int seconds = 300, captains = 24, flood = 20'000, seed = Random::Int(1, 1'000'000);
    HandshakeFlood::Flood handshakes;
    int handshakeSeconds = 20;
    CommandLine commandLine("FaultRun", "Usage: FaultRun [options]\nKills and disturbs the programs beside it while "
                                        "captains play on loopback, and then checks the books.");
    commandLine.Value("-seconds", "N", "how long the faults go on at least, 1 to 7200; 300 by default",
                      Between(1, 7200, seconds));
    commandLine.Value("-captains", "N", "6 to 90; 24 by default", Between(6, 90, captains));
    commandLine.Value("-flood", "N", "garbage datagrams a second in the closing flood; 20000 by default",
                      Between(0, 200'000, flood));
    commandLine.Value("-seed", "N", "repeats the order of the faults, though not what they meet",
                      Between(1, 1'000'000, seed));
    commandLine.Value("-handshake-flood", "N",
                      "instead, flood the server from 127.0.0.2 with N connections a second that never sign in, and "
                      "time newcomers from 127.0.0.1 and 127.255.255.254; 20 to 50000",
                      Between(20, 50'000, handshakes.handshakesPerSecond));
    commandLine.Value("-handshake-seconds", "N", "how long that flood lasts, 5 to 600; 20 by default",
                      Between(5, 600, handshakeSeconds));
    commandLine.Flag("-handshake-tokens",
                     "each connection of that flood sends a made-up token for the backend to check",
                     &handshakes.tokens);
    commandLine.Value("-handshake-addresses", "N",
                      "spread that flood over N addresses from 127.0.1.1 on, 1 to 10000; 1 (127.0.0.2) by default",
                      Between(1, 10'000, handshakes.addresses));
    commandLine.Value("-handshake-captains", "N",
                      "that many captains from 127.0.0.1 sign in together during it, 0 to 100",
                      Between(0, 100, handshakes.captains));
    commandLine.Flag("-handshake-captains-apart", "those captains come each from an address of its own",
                     &handshakes.captainsApart);
    if (const auto exitCode = commandLine.Parse({argv, argv + argc})) return *exitCode;

    std::signal(SIGPIPE, SIG_IGN);
    handshakes.seconds = handshakeSeconds;
    if (handshakes.handshakesPerSecond > 0) return FloodHandshakes(handshakes);
    try {
        FaultRun run(captains, seed);
        run.Storm(seconds);
        run.Recover();
        const double slowest = run.Flood(std::clamp(seconds / 20.0, 2.0, 15.0), flood);
        run.Audit();
        fmt::print("Seed {}: every promise held. {}. The slowest answer in the flood took {:.0f} ms.\n", seed,
                   run.Summary(), slowest * 1000);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "FaultRun: seed {}: {}\n", seed, error.what());
        return 1;
    }
}
