/*
 * Matches program arguments against registered options and hands each value to that option's
 * reader. Options must be registered before Parse, which walks the arguments in order and stops at
 * the first refusal, --help or --version. Its result is an exit code, or empty when the program
 * should go on.
 */
#include "engine/core/CommandLine.h"

#include "engine/core/Engine.h"
#include "engine/text/Text.h"

namespace Galeborne {

void CommandLine::Flag(std::string name, std::string help, bool* target) {
    // The empty placeholder marks an option without a value, which Accept relies on. The target is
    // kept as a raw pointer, so it must outlive Parse; null accepts the flag and ignores it.
    options.push_back({std::move(name), "", std::move(help), [target](std::string_view) {
                           if (target) *target = true;
                           return true;
                       }});
}

void CommandLine::Value(std::string name, std::string placeholder, std::string help, Reader read) {
    if (!read) read = [](std::string_view value) { return !value.empty(); };
    options.push_back({std::move(name), std::move(placeholder), std::move(help), std::move(read)});
}

std::optional<int> CommandLine::Parse(const std::vector<std::string>& arguments) const {
    // Starts at 1 because the first argument is the program's name. Readers of earlier options
    // have already run when a later argument is refused.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--help") {
            PrintHelp();
            return 0;
        }
        if (arguments[i] == "--version") {
            fmt::print("{} {}\n", program, Engine::Version());
            return 0;
        }
        if (const auto refusal = Accept(arguments[i])) {
            fmt::print(stderr, "{}: {}; see --help\n", program, *refusal);
            return 2;
        }
    }
    return std::nullopt;
}

// A refusal names the option and never its value, which may be a secret.
std::optional<std::string> CommandLine::Accept(std::string_view argument) const {
    // The number test lets -5 through as a word, although it starts with a dash.
    if (words && (!argument.starts_with('-') || Text::ParseDouble(argument))) {
        words->emplace_back(argument);
        return std::nullopt;
    }
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const auto option =
        std::ranges::find_if(options, [&](const Option& o) { return Text::EqualsIgnoreCase(o.name, name); });
    if (option == options.end()) return fmt::format("unknown option {}", name);
    const bool hasValue = equals != argument.npos;
    if (option->placeholder.empty() && hasValue) return fmt::format("{} takes no value", name);
    // With a placeholder, a missing "=" is refused before the reader runs, while "name=" reaches
    // it as an empty value. A flag's reader gets an empty string.
    if (hasValue == option->placeholder.empty() || !option->read(hasValue ? argument.substr(equals + 1) : ""))
        return fmt::format("bad value for {}={} ({})", name, option->placeholder, option->help);
    return std::nullopt;
}

void CommandLine::PrintHelp() const {
    fmt::print("{}\n\nOptions:\n", usage);
    for (const Option& option : options)
        fmt::print("  {:32}{}\n", option.name + (option.placeholder.empty() ? "" : "=" + option.placeholder),
                   option.help);
    fmt::print("  {:32}{}\n", "--help, --version", "print this text, or the version");
}

}
