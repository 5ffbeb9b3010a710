/*
 * Registers the options that the programs share and turns a failed start into an exit code. The
 * constructor only declares options and defaults. Prepare then parses, makes the data folder and
 * turns on crash reports and signal handling, in that order; a number from it means that main
 * should return it.
 */
#include "app/GameProgram.h"

#include "engine/http/Http.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"

namespace Galeborne::App {
namespace {

bool ReadBackend(std::string_view value) {
    // An accepted URL takes effect at once, while the arguments are still being parsed.
    const auto url = Http::Url::Parse(value);
    if (!url || !url->IsAllowed()) return false;
    Online::GaleborneApiConfiguration::SetBaseUrl(value);
    return true;
}

bool IsPort(std::string_view value) {
    // Text that is no number becomes 0, which the range refuses.
    const int port = Text::ParseInt(value).value_or(0);
    return port >= 1 && port <= 65535;
}

}

GameProgram::GameProgram(std::string programName, std::string_view role, std::string_view summary)
    : commandLine(programName, fmt::format("Usage: {} [options]\n{}", programName, summary)),
      engineOptions{.dataFolder = Files::DefaultDataFolder(role)},
      name(std::move(programName)) {
    commandLine.Value("-backend", "URL", "the backend: https, or http on this machine", ReadBackend);
    commandLine.Value("-port", "N", "the game server's UDP port, 1 to 65535", IsPort);
    commandLine.Value("-data", "DIR", "the folder for settings, logs and journals", [this](std::string_view value) {
        engineOptions.dataFolder = value;
        return !value.empty();
    });
}

std::optional<int> GameProgram::Prepare(int argc, char** argv) {
    engineOptions.arguments.assign(argv, argv + argc);
    // Parsing comes first, since "-data" may change the folder that the next step prepares.
    if (const auto exitCode = commandLine.Parse(engineOptions.arguments)) return exitCode;
    if (const auto cause = Files::PrepareFolder(engineOptions.dataFolder)) return Fail(*cause);
    Log::ReportCrashes();
    Engine::QuitOnSignals();
    return std::nullopt;
}

int GameProgram::Fail(std::string_view cause) const {
    fmt::print(stderr, "{}: {}\n", name, cause);
    return 1;
}

}
