#include "engine/core/Log.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <map>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace Galeborne::Log {
namespace {

struct Sinks {
    std::recursive_mutex mutex;
    std::map<int, Sink> byId;
    int nextId = 1;
};

/// Never destroyed, because other statics may log while the process ends.
Sinks& TheSinks() {
    static Sinks& sinks = *new Sinks;
    return sinks;
}

/// What each form of record may still write.
class Forms {
public:
    [[nodiscard]] bool Admit(std::string_view form, std::vector<std::string>& counts) {
        const double now = Clock::RealTime();
        const std::lock_guard lock(mutex);
        TakeDueCounts(now, counts);
        auto found = budgets.find(form);
        if (found == budgets.end()) found = budgets.try_emplace(std::string(form), Budget{.at = now}).first;
        Budget& budget = found->second;
        budget.Refill(now);
        // Once some are left out, their count has the next turn.
        if (budget.leftOut == 0 && budget.records >= 1) {
            budget.records -= 1;
            return true;
        }
        if (budget.leftOut++ == 0) budget.leftOutSince = now;
        return false;
    }

    void TakeDueCounts(std::vector<std::string>& counts) {
        const double now = Clock::RealTime();
        const std::lock_guard lock(mutex);
        TakeDueCounts(now, counts);
    }

private:
    struct Budget {
        /// Records that may be written, less those that the counts have taken; below 1, none may.
        double records = FormBurst;
        double at = 0;
        std::int64_t leftOut = 0;
        double leftOutSince = 0;

        void Refill(double now) {
            records = std::min(FormBurst, records + std::max(0.0, now - at) / SecondsPerFormRecord);
            at = now;
        }
    };

    void TakeDueCounts(double now, std::vector<std::string>& counts) {
        for (auto& [form, budget] : budgets) {
            if (budget.leftOut == 0 || now - budget.leftOutSince < SecondsPerLeftOutCount) continue;
            counts.push_back(fmt::format("Records like \"{}\": {} more in the last {:.0f} s, left out of the log", form,
                                         budget.leftOut, now - budget.leftOutSince));
            // The count takes the turn of a record, so that a steady flood writes nothing else.
            budget.Refill(now);
            budget.records -= 1;
            budget.leftOut = 0;
        }
    }

    std::mutex mutex;
    /// The forms are the program's own texts, so there are only as many as it has calls.
    std::map<std::string, Budget, std::less<>> budgets;
};

Forms& TheForms() {
    static Forms& forms = *new Forms;
    return forms;
}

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

void WriteCounts(const std::vector<std::string>& counts) {
    for (const std::string& count : counts) WriteAdmitted(Kind::Warning, count);
}

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return name ? name.get() : type.name();
}

std::string_view Label(Kind kind) {
    return kind == Kind::Info ? "INFO" : kind == Kind::Warning ? "WARN" : kind == Kind::Fatal ? "FATAL" : "ERROR";
}

[[noreturn]] void OnTerminate() {
    WriteAdmitted(Kind::Fatal, Describe(std::current_exception()));
    std::abort();
}

/// Best effort: the process is lost already, and the alarm ends it should logging hang.
void OnCrash(int signal) {
    alarm(2);
    void* frames[48];
    backtrace_symbols_fd(frames, backtrace(frames, std::size(frames)), STDERR_FILENO);
    WriteAdmitted(Kind::Fatal, strsignal(signal));
    raise(signal);
}

}

bool Admit(std::string_view form) {
    std::vector<std::string> counts;
    const bool admitted = TheForms().Admit(form, counts);
    WriteCounts(counts);
    return admitted;
}

void ReportLeftOut() {
    std::vector<std::string> counts;
    TheForms().TakeDueCounts(counts);
    WriteCounts(counts);
}

void Write(Kind kind, std::string_view message, std::string_view details) {
    if (Admit(FormOf(kind))) WriteAdmitted(kind, message, details);
}

void WriteAdmitted(Kind kind, std::string_view message, std::string_view details) {
    const std::lock_guard lock(TheSinks().mutex);
    for (const auto& [id, sink] : TheSinks().byId) sink(kind, message, details);
}

std::string Describe(const std::exception_ptr& exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return fmt::format("{}: {}", TypeName(typeid(error)), error.what());
    } catch (...) {
        return TypeName(*abi::__cxa_current_exception_type());
    }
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
        std::fflush(stdout);
    });
}

void ReportCrashes() {
    std::set_terminate(OnTerminate);
    struct sigaction action = {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}

}
