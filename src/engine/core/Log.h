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

/// Whatever remote input makes a program write, no form of record fills its log. A form is the format of the call, or
/// the kind of a record made without one. Of each form `FormBurst` records are written at once and then one every
/// `SecondsPerFormRecord`; the rest are counted, into one line a minute for each form. Normal work writes far less of
/// any form. Time is `Clock::RealTime`.
inline constexpr double FormBurst = 60;
inline constexpr double SecondsPerFormRecord = 10;
inline constexpr double SecondsPerLeftOutCount = 60;

/// Whether a record of the form may be written now. One that may not is counted.
[[nodiscard]] bool Admit(std::string_view form);
/// Writes the counts whose minute is over. `Admit` does it too, so that a program without frames need not call it.
void ReportLeftOut();

/// Writes the record when its kind is admitted.
void Write(Kind kind, std::string_view message, std::string_view details = {});
/// Writes the record without asking: for records already admitted, and for those of a throttle that keeps them few for
/// each captain, so that a newcomer is written while others flood the same form.
void WriteAdmitted(Kind kind, std::string_view message, std::string_view details = {});

/// A call's form is its format.
inline std::string_view Form(fmt::string_view format) {
    return {format.data(), format.size()};
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    if (Admit(Form(format))) WriteAdmitted(Kind::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if (Admit(Form(format))) WriteAdmitted(Kind::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (Admit(Form(format))) WriteAdmitted(Kind::Error, fmt::format(format, std::forward<Args>(args)...));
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
