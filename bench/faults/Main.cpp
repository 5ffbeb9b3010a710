#include "../full_server/Options.h"
#include "ChatFlood.h"
#include "FaultRun.h"
#include "HandshakeFlood.h"
#include "LogFlood.h"
#include "SignInLoop.h"
#include "SlowCallers.h"
#include "SpamDropLoop.h"

#include <csignal>

using namespace Galeborne;
using namespace Galeborne::Bench;

namespace {

/// Runs one of the floods beside the programs, and checks what it promised.
template <class Flood>
int RunFlood(Flood flood) {
    try {
        const auto run = flood();
        fmt::print("{}\n", run->Summary());
        run->RequirePromises();
        fmt::print("Every promise held.\n");
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "FaultRun: {}\n", error.what());
        return 1;
    }
}

/// The two options of a loop of real accounts: how many, and for how long.
void AccountLoopOptions(CommandLine& commandLine, std::string name, std::string secondsName, int mostAccounts,
                        std::string_view doing, int& accounts, int& seconds) {
    commandLine.Value(std::move(name), "N",
                      fmt::format("instead, have N real accounts {}; 1 to {}", doing, mostAccounts),
                      Between(1, mostAccounts, accounts));
    commandLine.Value(std::move(secondsName), "N",
                      fmt::format("how long that lasts, 5 to 1200; {} by default", seconds), Between(5, 1200, seconds));
}

/// Runs one of the loops of real accounts, as many as asked, for that long.
template <class Loop>
int RunAccounts(int accounts, int seconds) {
    return RunFlood([&] {
        auto run = std::make_unique<Loop>(accounts);
        run->Run(seconds);
        return run;
    });
}

}

int main(int argc, char** argv) {
    int seconds = 300, captains = 24, flood = 20'000, seed = Random::Int(1, 1'000'000), slowCallers = 0,
        slowAddresses = 1, slowSeconds = 30, badMessages = 0, badMessageSeconds = 90, badMessageAddresses = 500;
    HandshakeFlood::Flood handshakes;
    int handshakeSeconds = 20, handshakeBackendMilliseconds = 200;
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
                      "time newcomers from 127.0.0.1 and 127.255.255.254; 20 to 100000",
                      Between(20, 100'000, handshakes.handshakesPerSecond));
    commandLine.Value("-handshake-seconds", "N", "how long that flood lasts, 5 to 600; 20 by default",
                      Between(5, 600, handshakeSeconds));
    commandLine.Flag("-handshake-tokens",
                     "each connection of that flood sends a made-up token for the backend to check",
                     &handshakes.tokens);
    commandLine.Value("-handshake-token", "KIND",
                      "those tokens are made-up (by default), crlf (a header line follows the token), oversized (64 "
                      "KiB) or not-utf8; implies -handshake-tokens",
                      [&](std::string_view kind) {
                          const auto token = HandshakeFlood::TokenNamed(kind);
                          handshakes.tokens = true;
                          handshakes.token = token.value_or(HandshakeFlood::Token::MadeUp);
                          return token.has_value();
                      });
    commandLine.Value("-handshake-unreadable", "N",
                      "after its token, each connection of that flood sends N full-size segments that can never be "
                      "read, 1 to 127; implies -handshake-tokens",
                      [&](std::string_view count) {
                          handshakes.tokens = true;
                          return Between(1, 127, handshakes.unreadableSegments)(count);
                      });
    bool greetings = false, forgedConfirms = false;
    commandLine.Flag("-handshake-greetings", "instead, that flood only greets, and never confirms a challenge",
                     &greetings);
    commandLine.Flag("-handshake-forged-confirms",
                     "instead, that flood sends Confirms with made-up cookies, never greeting first", &forgedConfirms);
    commandLine.Value("-handshake-accounts", "N",
                      "instead, each connection of that flood signs in with one of N real accounts in turn, 1 to 1000",
                      Between(1, 1000, handshakes.accounts));
    commandLine.Value("-handshake-backend-ms", "N",
                      "how long the backend takes to answer each of those tokens, 0 to 1000; 200 by default",
                      Between(0, 1000, handshakeBackendMilliseconds));
    commandLine.Value("-handshake-addresses", "N",
                      "spread that flood over N addresses from 127.0.1.1 on, 1 to 120000; 1 (127.0.0.2) by default",
                      Between(1, 120'000, handshakes.addresses));
    commandLine.Flag("-handshake-at-random",
                     "each handshake of that flood comes from one of its addresses drawn at random", &handshakes.drawn);
    commandLine.Value("-handshake-at-sea", "N",
                      "instead, N accounts sign in each from an address of its own from 127.0.200.1 on, stay at sea, "
                      "and their addresses send the flood; 1 to 250",
                      Between(1, 250, handshakes.atSea));
    commandLine.Flag("-handshake-back-at-once",
                     "newcomers all come from 127.0.0.1, each right after the one before has left",
                     &handshakes.backAtOnce);
    commandLine.Value("-handshake-captains", "N",
                      "that many captains from 127.0.0.1 sign in together during it, 0 to 100",
                      Between(0, 100, handshakes.captains));
    commandLine.Flag("-handshake-captains-apart", "those captains come each from an address of its own",
                     &handshakes.captainsApart);
    commandLine.Value("-handshake-captains-from", "ADDRESS", "those captains all come from ADDRESS of 127.0.0.0/8",
                      [&](std::string_view address) {
                          const auto parsed = Net::Address::Parse(std::string(address), 0);
                          handshakes.captainHost = std::string(address);
                          return parsed && parsed->IsV4() && parsed->ip[12] == 127;
                      });
    commandLine.Value("-slow-callers", "N",
                      "instead, hold the backend with N connections that send a header line every 10 s, and time a "
                      "login and /health from 127.0.0.1; 1 to 4000",
                      Between(1, 4000, slowCallers));
    commandLine.Value("-slow-addresses", "N",
                      "those come from 127.0.0.2, or from N addresses of 127.0.0.0/8; up to 1000",
                      Between(1, 1000, slowAddresses));
    commandLine.Value("-slow-seconds", "N", "how long they hold on, 5 to 600; 30 by default",
                      Between(5, 600, slowSeconds));
    commandLine.Value("-bad-message-flood", "N",
                      "instead, open N connections a second from many addresses of 127.1.0.0/16, each sending one "
                      "message that the server refuses, and measure the session log; 100 to 20000",
                      Between(100, 20'000, badMessages));
    commandLine.Value("-bad-message-seconds", "N", "how long that flood lasts, 5 to 600; 90 by default",
                      Between(5, 600, badMessageSeconds));
    commandLine.Value("-bad-message-addresses", "N", "how many addresses it comes from, 1 to 5000; 500 by default",
                      Between(1, 5000, badMessageAddresses));
    int signInAccounts = 0, signInSeconds = 60, spamAccounts = 0, spamSeconds = 120, chatAccounts = 0, chatSeconds = 60;
    AccountLoopOptions(commandLine, "-sign-in-loop", "-sign-in-seconds", 20'000,
                       "sign in and say goodbye over and over, and measure the session log", signInAccounts,
                       signInSeconds);
    AccountLoopOptions(commandLine, "-spam-drop-loop", "-spam-drop-seconds", 1000,
                       "get dropped for command spam and come back over and over, and measure the session log and the "
                       "event store",
                       spamAccounts, spamSeconds);
    AccountLoopOptions(commandLine, "-chat-flood", "-chat-seconds", 1000,
                       "chat as fast as the server lets them, signing in anew for a new allowance, and measure the "
                       "event store",
                       chatAccounts, chatSeconds);
    if (const auto exitCode = commandLine.Parse({argv, argv + argc})) return *exitCode;

    std::signal(SIGPIPE, SIG_IGN);
    handshakes.seconds = handshakeSeconds;
    handshakes.backendSeconds = handshakeBackendMilliseconds / 1000.0;
    if (greetings) handshakes.kind = Testing::HandshakeFlooder::Kind::Greetings;
    if (forgedConfirms) handshakes.kind = Testing::HandshakeFlooder::Kind::ForgedConfirms;
    if (slowCallers > 0)
        return RunFlood([&] {
            auto run = std::make_unique<SlowCallers>();
            run->Run(slowSeconds, slowCallers, slowAddresses);
            return run;
        });
    if (badMessages > 0)
        return RunFlood([&] {
            auto run = std::make_unique<LogFlood>();
            run->Run(badMessageSeconds, badMessages, badMessageAddresses);
            return run;
        });
    if (signInAccounts > 0) return RunAccounts<SignInLoop>(signInAccounts, signInSeconds);
    if (chatAccounts > 0) return RunAccounts<ChatFlood>(chatAccounts, chatSeconds);
    if (spamAccounts > 0) return RunAccounts<SpamDropLoop>(spamAccounts, spamSeconds);
    if (handshakes.handshakesPerSecond > 0)
        return RunFlood([&] {
            auto run = std::make_unique<HandshakeFlood>(handshakes);
            run->Run();
            return run;
        });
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
