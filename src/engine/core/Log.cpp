/*
 * Passes log records to the registered sinks and turns exceptions and crashes into records. Write
 * asks Admit, which spends from a throttle shared by the process, and WriteAdmitted then calls the
 * sinks in turn under one lock. Fatal records go straight to WriteAdmitted, so no spent budget can
 * hold them back.
 */
#include "engine/core/Log.h"

#include "engine/core/LogThrottle.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace Galeborne::Log {
namespace {

struct Sinks {
    // Recursive, because a sink runs with it held and may itself log on the same thread.
    std::recursive_mutex mutex;
    std::map<int, Sink> byId;
    int nextId = 1;
};

/// Never destroyed, because other statics may log while the process ends.
Sinks& TheSinks() {
    static Sinks& sinks = *new Sinks;
    return sinks;
}

/// What each form of record may still write. The forms are the program's own texts, so there are only as many as it
/// has calls.
LogThrottle& TheForms() {
    static LogThrottle& forms = *new LogThrottle({.burst = FormBurst,
                                                  .secondsPerLine = SecondsPerFormRecord,
                                                  .secondsPerCount = SecondsPerLeftOutCount,
                                                  .maxKinds = std::nullopt,
                                                  .countName = "Records like \"{}\""});
    return forms;
}

// Records made without a format share one budget for each kind, under these names.
std::string_view FormOf(Kind kind) {
    using enum Kind;
    switch (kind) {
    case Info: return "[INFO]";
    case Warning: return "[WARNING]";
    case Error: return "[ERROR]";
    case Assert: return "[ASSERT]";
    case Exception: return "[EXCEPTION]";
    case UnobservedTask: return "[TASK]";
    case Fatal: return "[FATAL]";
    }
    return "[ERROR]";
}

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence std::free. It gives null when it
    // fails, and the raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

std::string_view Label(Kind kind) {
    return kind == Kind::Info ? "INFO" : kind == Kind::Warning ? "WARN" : kind == Kind::Fatal ? "FATAL" : "ERROR";
}

// Ends in SIGABRT, which OnCrash is not installed for, so one fatal record is written and not two.
[[noreturn]] void OnTerminate() {
    WriteAdmitted(Kind::Fatal, Describe(std::current_exception()));
    std::abort();
}

/// Best effort: the process is lost already, and the alarm ends it should logging hang.
void OnCrash(int signal) {
    alarm(2);
    void* frames[48];
    // The stack goes directly to standard error before any sink is tried, so it is out even if the
    // logging below hangs.
    backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), STDERR_FILENO);
    WriteAdmitted(Kind::Fatal, strsignal(signal));
    // SA_RESETHAND has already restored the default action, so this second signal ends the process
    // with the original cause.
    raise(signal);
}

}

bool Admit(std::string_view form) {
    return TheForms().Allow(form);
}

void ReportLeftOut() {
    TheForms().Report();
}

void Write(Kind kind, std::string_view message, std::string_view details) {
    if (Admit(FormOf(kind))) WriteAdmitted(kind, message, details);
}

void WriteAdmitted(Kind kind, std::string_view message, std::string_view details) {
    const std::lock_guard lock(TheSinks().mutex);
    // Ids only grow, so the map calls the sinks in the order in which they were added.
    for (const auto& [id, sink] : TheSinks().byId) sink(kind, message, details);
}

std::string Describe(const std::exception_ptr& exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return fmt::format("{}: {}", TypeName(typeid(error)), error.what());
    } catch (...) {
        // Something thrown that is no std::exception has no message, so its type alone is told:
        // `throw 5` gives "int".
        return TypeName(*abi::__cxa_current_exception_type());
    }
    // Reached only for a null pointer, as when terminate is called with no exception in flight.
    return {};
}

void CaughtException() {
    Write(Kind::Exception, Describe(std::current_exception()));
}

int AddSink(Sink sink) {
    Sinks& sinks = TheSinks();
    const std::lock_guard lock(sinks.mutex);
    sinks.byId.emplace(sinks.nextId, std::move(sink));
    return sinks.nextId++;
}

void RemoveSink(int id) {
    const std::lock_guard lock(TheSinks().mutex);
    TheSinks().byId.erase(id);
}

void EchoToStandardOutput() {
    AddSink([](Kind kind, std::string_view message, std::string_view) {
        const std::string line = fmt::format("[{}] {}\n", Label(kind), message);
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Flushed for each record, so that a line is not left in the buffer if the process dies
        // next.
        std::fflush(stdout);
    });
}

void ReportCrashes() {
    std::set_terminate(OnTerminate);
    struct sigaction action = {};
    action.sa_handler = OnCrash;
    // SA_NODEFER leaves the signal unblocked inside its handler, so the raise there, or a second
    // crash of the same sort, takes effect at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

}
