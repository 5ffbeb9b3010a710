#pragma once

#include <fmt/core.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

/// The log facility. Every function may be called from any thread.
namespace Galeborne::Log {

enum class Kind { Info, Warning, Error, Assert, Exception, UnobservedTask, Fatal };

using Sink = std::function<void(Kind kind, std::string_view message, std::string_view details)>;

void Write(Kind kind, std::string_view message, std::string_view details = {});

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Kind::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Kind::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Kind::Error, fmt::format(format, std::forward<Args>(args)...));
}
inline void Assert(bool condition, std::string_view message) {
    if (!condition) Write(Kind::Assert, message);
}

/// The exception's type and message.
std::string Describe(const std::exception_ptr& exception);
/// Inside a catch block: logs what was caught.
void CaughtException();

/// Runs the action and logs an exception that leaves it. False when one did.
template <class Action>
bool Guard(Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        CaughtException();
        return false;
    }
}

/// Returns the number that removes the sink again. Records reach the sinks one at a time.
int AddSink(Sink sink);
void RemoveSink(int id);
/// Also prints every record on standard output, as the servers do.
void EchoToStandardOutput();
/// From now on an exception that nothing catches, or a crash, is logged as fatal before the process dies.
void ReportCrashes();

}
