#pragma once

#include "engine/core/CommandLine.h"
#include "engine/core/Engine.h"

#include <optional>
#include <string>

namespace Galeborne::App {

/// What the mains of the client and the game server share: their common options, and how they refuse to start.
class GameProgram {
public:
    /// `role` names the default data folder.
    GameProgram(std::string name, std::string_view role, std::string_view summary);
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    /// Reads the arguments and prepares the data folder. Gives the exit code when the program should end now.
    [[nodiscard]] std::optional<int> Prepare(int argc, char** argv);
    /// Prints why the program cannot run, and gives its exit code.
    [[nodiscard]] int Fail(std::string_view cause) const;

    CommandLine commandLine;
    EngineOptions engineOptions;

private:
    std::string name;
};

}
