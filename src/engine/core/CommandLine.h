#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne {

/// A program's options, declared once for parsing and for `--help`.
class CommandLine {
public:
    /// Takes the value, and says whether it is a good one.
    using Reader = std::function<bool(std::string_view value)>;

    /// `usage` is printed by `--help` above the options.
    CommandLine(std::string program, std::string usage) : program(std::move(program)), usage(std::move(usage)) {}

    /// Without a target the flag is only accepted, for code that asks `Process::HasFlag`.
    void Flag(std::string name, std::string help, bool* target = nullptr);
    /// `Value("-port", "N", ...)` accepts "-port=7777". Without a reader any non-empty value is accepted.
    void Value(std::string name, std::string placeholder, std::string help, Reader read = {});
    /// Words that are not options are collected here; otherwise they are refused.
    void Words(std::vector<std::string>& target) { words = &target; }

    /// The exit code when the program should end now: 0 after `--help` and `--version`, 2 after one line of refusal.
    /// The first argument is the program's path.
    [[nodiscard]] std::optional<int> Parse(const std::vector<std::string>& arguments) const;

private:
    struct Option {
        std::string name, placeholder, help;
        Reader read;
    };

    std::optional<std::string> Accept(std::string_view argument) const;
    void PrintHelp() const;

    std::string program, usage;
    std::vector<Option> options;
    std::vector<std::string>* words = nullptr;
};

}
