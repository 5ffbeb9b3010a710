#pragma once

#include "engine/io/Files.h"

#include <functional>
#include <sys/types.h>

namespace Galeborne::Bench {

/// One of the programs beside this one, running. It ends with this object, and at the latest with this process.
class Program {
public:
    /// Its output goes to a file in its data folder.
    Program(std::string name, std::vector<std::string> arguments, const Files::Path& dataFolder);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    /// Gives the seconds from the start to the line that says so. Throws with the output when none comes.
    double WaitUntilListening(const std::function<void()>& meanwhile = {});
    /// Throws with the output when the program has ended.
    void RequireRunning();
    [[nodiscard]] bool HasEnded();
    void Signal(int signal);

    [[nodiscard]] std::string Output() const;
    [[nodiscard]] std::string SessionLog() const;
    /// Of all its threads, in user and kernel mode.
    [[nodiscard]] double CpuSeconds() const;
    [[nodiscard]] double ResidentMebibytes() const { return StatusMebibytes("VmRSS:"); }
    [[nodiscard]] double PeakMebibytes() const { return StatusMebibytes("VmHWM:"); }

private:
    [[nodiscard]] double StatusMebibytes(std::string_view field) const;

    std::string name;
    Files::Path outputFile;
    double startedAt = 0;
    pid_t id = 0;
};

}
