/*
 * Runs the account backend, or a single operator command on its database. main reads the options
 * into Settings, which both paths share, and takes the lone word "serve" to Serve and everything
 * else to Operate. Serve runs a listener and a trimming thread over one Service until a stop
 * signal comes; Operate opens an existing database, runs one command and prints its result.
 * Failures in either travel as exceptions to main, which turns them into a message and an exit
 * code.
 */
#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Process.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"
#include "local_backend/HttpListener.h"
#include "local_backend/OperatorCommands.h"
#include "local_backend/Service.h"
#include "online/backend/records/CommonRecords.h"

#include <csignal>
#include <iostream>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace Galeborne;
using namespace Galeborne::LocalBackend;

namespace {

constexpr const char* Program = "galeborne-backend";
constexpr int FailureExit = 1;
constexpr int UsageExit = 2;

struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 8080;
    Files::Path dataFolder = Files::DefaultDataFolder("backend");
    std::vector<std::string> words;

    [[nodiscard]] Files::Path DatabaseFile() const { return dataFolder / "galeborne.sqlite"; }
};

bool ReadListenAddress(std::string_view text, Settings& settings) {
    // The last colon, because an IPv6 address has its own: "[::1]:8080" splits into "[::1]" and
    // 8080, and the brackets go below.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    const auto port = Text::ParseInt(text.substr(colon + 1));
    std::string_view address = text.substr(0, colon);
    if (address.starts_with('[') && address.ends_with(']')) address = address.substr(1, address.size() - 2);
    // Port 0 passes and leaves the choice to the system; 70000 or -1 does not. The settings are
    // written only once these checks have passed.
    if (address.empty() || !port || !std::in_range<uint16_t>(*port) || !HttpListener::CanListenOn(std::string(address)))
        return false;
    settings.address = address;
    settings.port = static_cast<uint16_t>(*port);
    return true;
}

// Gives an exit code when the program should end at once, and nothing when it should go on.
std::optional<int> ReadCommandLine(const std::vector<std::string>& arguments, Settings& settings) {
    CommandLine commandLine(
        Program, "Keeps Galeborne's accounts. CAPTAIN is a name, a public id or a player id.\n\nCommands:\n"
                 "  serve\n      answer the game over HTTP; the server key is read from GALEBORNE_SERVER_KEY\n" +
                     Text::TrimEnd(OperatorCommands::Help()));
    commandLine.Value("-listen", "ADDRESS:PORT", "where to serve; 127.0.0.1:8080 by default",
                      [&](std::string_view value) { return ReadListenAddress(value, settings); });
    commandLine.Value("-data", "DIR", "the folder of the database", [&](std::string_view value) {
        settings.dataFolder = value;
        return !value.empty();
    });
    commandLine.Words(settings.words);
    return commandLine.Parse(arguments);
}

int Serve(const Settings& settings) {
    // A missing variable becomes an empty key and fails the length check with the same message.
    const std::string key = Process::Environment(Online::ServerKeyVariable).value_or("");
    if (key.size() < Online::MinimumServerKeyBytes)
        throw std::runtime_error(fmt::format("{} must hold a key of at least {} bytes", Online::ServerKeyVariable,
                                             Online::MinimumServerKeyBytes));
    if (const auto problem = Files::PrepareFolder(settings.dataFolder))
        throw std::runtime_error(fmt::format("cannot write to {}: {}", settings.dataFolder.string(), *problem));

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Without this, writing to a connection that the client has closed could end the process.
    std::signal(SIGPIPE, SIG_IGN);

    Log::EchoToStandardOutput();
    Service service({.databaseFile = settings.DatabaseFile(), .serverKey = key});
    {
        // Declared before the listener and so destroyed after it. Its destructor requests the stop
        // and waits for TrimEvents to return, while the service outside this block still exists.
        const std::jthread trimming([&](const std::stop_token& stop) { service.TrimEvents(stop); });
        const HttpListener listener(service, settings.address, settings.port);
        // The bench's Testbed waits for "listening on" and reads the port after the last colon, so
        // the wording matters. listener.Port() is the real port even when 0 was asked for.
        Log::Info("Backend listening on {}:{}", settings.address, listener.Port());
        int received = 0;
        // A stop signal that came earlier is still pending and ends the wait at once.
        sigwait(&stopSignals, &received);
    }
    Log::Info("Backend stopped cleanly.");
    return 0;
}

/// Asks for the password that the command will read, and keeps it off the screen.
std::string RunAskingForPassword(Service& service, const Settings& settings, const termios& terminal) {
    termios silent = terminal;
    // ECHONL still shows the line break that ends the hidden entry.
    silent.c_lflag = (silent.c_lflag & ~tcflag_t{ECHO}) | ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    // Runs on an exception too, so a refused password does not leave the terminal without echo.
    const ScopeGuard restore([&] { tcsetattr(STDIN_FILENO, TCSANOW, &terminal); });
    fmt::print(stderr, "New password: ");
    return OperatorCommands::Run(service, settings.words, std::cin);
}

int Operate(const Settings& settings) {
    OperatorCommands::Check(settings.words);
    // Opening a Service can create the database, so a wrong folder would otherwise yield a new,
    // empty one.
    if (!Files::Exists(settings.DatabaseFile()))
        throw std::runtime_error(
            fmt::format("there is no database in {}; name its folder with -data", settings.dataFolder.string()));
    Service service({.databaseFile = settings.DatabaseFile()});
    termios terminal{};
    // tcgetattr fails when the input is not a terminal; a piped password is then read without a
    // prompt.
    const bool typed = settings.words.front() == "set-password" && tcgetattr(STDIN_FILENO, &terminal) == 0;
    fmt::print("{}\n", typed ? RunAskingForPassword(service, settings, terminal)
                             : OperatorCommands::Run(service, settings.words, std::cin));
    return 0;
}

}

int main(int argc, char** argv) {
    Settings settings;
    if (const auto exitCode = ReadCommandLine({argv, argv + argc}, settings)) return *exitCode;
    // The database holds password hashes and chat lines.
    umask(S_IRWXG | S_IRWXO);
    try {
        return settings.words == std::vector<std::string>{"serve"} ? Serve(settings) : Operate(settings);
    } catch (const OperatorCommands::UsageError& error) {
        fmt::print(stderr, "{}: {}; see --help\n", Program, error.what());
        return UsageExit;
    } catch (const DatabaseError& error) {
        fmt::print(stderr, "{}: cannot use {}: {}\n", Program, settings.DatabaseFile().string(), error.what());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", Program, error.what());
    }
    return FailureExit;
}
