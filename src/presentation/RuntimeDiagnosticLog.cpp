/*
 * Copies log records into a file of this process, up to a size limit. OnCreate opens the file
 * before it registers Record as a sink, and Record turns each kind into a level and category for
 * Write. Writing and closing share one mutex, and a negative descriptor makes Write return at
 * once, so records that arrive after closing are dropped. A shared file lock, held while the file
 * is open, keeps the cleanup of another process from deleting it.
 */
#include "presentation/RuntimeDiagnosticLog.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Process.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Galeborne::Presentation {
namespace {

constexpr std::string_view SecretOptions[] = {"-server-key=", "-access-token=", "-refresh-token="};

// Write adds the line break itself, so a message that already ends in one would otherwise leave an
// empty line.
std::string Clean(std::string_view text) {
    return Text::TrimEnd(text);
}

/// A process holds a lock on its log for as long as it writes it.
bool IsInUse(const std::filesystem::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    // The exclusive lock is refused while another open descriptor holds the shared lock from
    // OpenLog. If it is granted, closing the file gives it back.
    const bool locked = flock(file, LOCK_EX | LOCK_NB) != 0;
    close(file);
    return locked;
}

}

void RuntimeDiagnosticLog::Install() {
    Scene::EnsureService<RuntimeDiagnosticLog>("GaleborneDiagnostics");
}

void RuntimeDiagnosticLog::OnCreate() {
    OpenLog();
    sink = Log::AddSink(std::bind_front(&RuntimeDiagnosticLog::Record, this));
    Write("INFO", "SESSION", BuildSessionHeader());
}

void RuntimeDiagnosticLog::OnQuit() {
    Write("INFO", "SESSION", "Clean application shutdown.");
    CloseLog();
}

void RuntimeDiagnosticLog::OnDestroy() {
    Log::RemoveSink(sink);
    CloseLog();
}

void RuntimeDiagnosticLog::OpenLog() {
    const std::filesystem::path folder = Engine::DataFolder() / "Logs";
    if (Files::PrepareFolder(folder)) return;
    DeleteExpiredLogs(folder);
    logPath =
        folder / fmt::format("galeborne-client-{}-{}.log", Clock::UtcNow().Format("yyyyMMdd-HHmmss"), Process::Id());
    // O_EXCL makes the call fail when the name is taken, so a run never writes into an older log.
    writer = open(logPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // The system drops this lock when the process ends, even after a crash, so an abandoned log
    // can be cleaned up later.
    if (writer >= 0) flock(writer, LOCK_SH);
}

void RuntimeDiagnosticLog::CloseLog() {
    const std::lock_guard lock(writeLock);
    // OnQuit and OnDestroy both lead here; the exchange makes the second call do nothing.
    if (writer >= 0) close(std::exchange(writer, -1));
}

void RuntimeDiagnosticLog::DeleteExpiredLogs(const std::filesystem::path& folder) {
    const auto logs = Files::ListOldestFirst(folder, "galeborne-", ".log");
    // The list starts with the oldest, so the newest KeptFiles entries are skipped: with 23 logs
    // the loop visits indexes 2, 1 and 0, and with 20 or fewer it visits none.
    for (size_t i = logs.size() - std::min(logs.size(), KeptFiles); i-- > 0;)
        if (!IsInUse(logs[i]) && !Files::Remove(logs[i])) return;
}

void RuntimeDiagnosticLog::Write(std::string_view level, std::string_view category, std::string_view message,
                                 std::string_view details) {
    // A file that takes no more is told before the lines are made, which a busy server would otherwise do for nothing.
    const std::lock_guard lock(writeLock);
    // The limit is tested before a record is written, so the last one may run past it.
    if (writer < 0 || writtenBytes >= MaximumFileBytes) return;
    std::string lines = fmt::format("{} [{}] [{}] {}\n", Clock::UtcNow().ToIso(), level, category, Clean(message));
    if (!Text::IsBlank(details)) lines += Clean(details) + '\n';
    // A failed write returns -1, which must not lower the count.
    writtenBytes += std::max<int64_t>(0, write(writer, lines.data(), lines.size()));
}

void RuntimeDiagnosticLog::Record(Log::Kind kind, std::string_view message, std::string_view details) {
    using enum Log::Kind;
    switch (kind) {
    case Info: return Write("INFO", "LOG", message, details);
    case Warning: return Write("WARN", "WARNING", message, details);
    case Error: return Write("ERROR", "ERROR", message, details);
    case Assert: return Write("ERROR", "ASSERT", message, details);
    case Exception: return Write("ERROR", "EXCEPTION", message, details);
    case UnobservedTask: return Write("ERROR", "TASK", message.empty() ? "Unknown task exception" : message);
    case Fatal:
        return Write("FATAL", "UNHANDLED", message.empty() ? "Unknown exception" : message, "isTerminating=True");
    }
}

std::string RuntimeDiagnosticLog::BuildSessionHeader() const {
    std::vector<std::string> arguments;
    std::ranges::transform(Engine::Arguments(), std::back_inserter(arguments), SanitizeArgument);
    return fmt::format("version={0} engine={0} platform={1} device={2} cpu={3} ramMB={4} gpu={5} args=[{6}] path={7}",
                       Engine::Version(), Process::PlatformName(), Process::DeviceModel(), Process::ProcessorName(),
                       Process::SystemMemoryMegabytes(), Engine::GraphicsDevice(), Text::Join(arguments, " "),
                       logPath.string());
}

std::string RuntimeDiagnosticLog::SanitizeArgument(std::string_view argument) {
    if (Text::IsBlank(argument)) return {};
    // The value is dropped and the option kept in the table's spelling: "-Access-Token=abc"
    // becomes "-access-token=[REDACTED]".
    for (const std::string_view option : SecretOptions)
        if (Text::StartsWithIgnoreCase(argument, option)) return fmt::format("{}[REDACTED]", option);
    // A line break inside an argument would split the session header over several lines.
    return Text::Replace(Text::Replace(argument, "\r", " "), "\n", " ");
}

}
