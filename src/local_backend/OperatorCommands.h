#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>

namespace Galeborne::LocalBackend {

class Service;

/// What the operator can do to accounts and islands. Each command is one transaction, safe beside a running service.
class OperatorCommands {
public:
    /// An unknown command or captain, or a bad value.
    class UsageError : public std::runtime_error {
    public:
        using runtime_error::runtime_error;
    };

    /// Two lines for each command.
    static std::string Help();
    /// Throws UsageError unless `words` are a command with the right number of arguments.
    static void Check(std::span<const std::string> words);
    /// Gives the line that says what was done. A password is read from `input`, never from the words.
    static std::string Run(Service& service, std::span<const std::string> words, std::istream& input);
};

}
