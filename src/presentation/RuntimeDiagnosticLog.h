#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace Galeborne::Presentation {

/// Writes every record of the log facility into one file for each run of the process.
class RuntimeDiagnosticLog : public Component {
public:
    static constexpr int64_t MaximumFileBytes = 10 << 20;
    static constexpr size_t KeptFiles = 20;

    static void Install();

    /// Any thread may call it, and it never fails.
    void Write(std::string_view level, std::string_view category, std::string_view message,
               std::string_view details = {});
    const std::filesystem::path& LogPath() const { return logPath; }

    /// Keeps the newest files, and every file that a running process still writes.
    static void DeleteExpiredLogs(const std::filesystem::path& folder);
    static std::string SanitizeArgument(std::string_view argument);

private:
    void OnCreate() override;
    void OnQuit() override;
    void OnDestroy() override;

    void OpenLog();
    void CloseLog();
    void Record(Log::Kind kind, std::string_view message, std::string_view details);
    std::string BuildSessionHeader() const;

    std::mutex writeLock;
    /// A file descriptor; negative when opening failed, and after closing.
    int writer = -1;
    int64_t writtenBytes = 0;
    std::filesystem::path logPath;
    int sink = 0;
};

}
