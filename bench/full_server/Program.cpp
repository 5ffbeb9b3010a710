/*
 * Runs a sibling executable as a child process and watches it from outside. The constructor forks
 * and sends the child's output to a file, which the waiting and error-reporting methods read back.
 * The process id ties the rest together: HasEnded reaps the child and sets the id to 0, and
 * signals go out only after that check.
 */
#include "Program.h"

#include "FrameSample.h"
#include "engine/core/Process.h"
#include "engine/text/Text.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Galeborne::Bench {
namespace {

constexpr double PatienceSeconds = 20;
constexpr useconds_t PollMicroseconds = 500;

}

Program::Program(std::string programName, std::vector<std::string> arguments, const Files::Path& dataFolder)
    : name(std::move(programName)), outputFile(dataFolder / "output.txt") {
    arguments.insert(arguments.begin(), Process::ExecutablePath().parent_path() / name);
    arguments.push_back("-data=" + dataFolder.string());
    std::vector<char*> words;
    // The pointers are taken once the list is complete, since a later insertion could move the
    // strings.
    for (std::string& argument : arguments) words.push_back(argument.data());
    words.push_back(nullptr);
    std::filesystem::create_directories(dataFolder);
    // Truncated at each start, so that a restart in the same folder cannot match the previous
    // run's listening line.
    const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);

    startedAt = Now();
    id = fork();
    if (id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        closefrom(STDERR_FILENO + 1);
        execv(words[0], words.data());
        perror(words[0]);
        _exit(1);
    }
    close(output);
    if (id < 0) throw std::runtime_error("cannot start " + name);
}

Program::~Program() {
    if (HasEnded()) return;
    kill(id, SIGTERM);
    // HasEnded in the condition reaps the child; once 20 seconds have passed, each poll sends
    // SIGKILL until it is gone.
    for (const double deadline = Now() + PatienceSeconds; !HasEnded(); usleep(PollMicroseconds))
        if (Now() > deadline) kill(id, SIGKILL);
}

bool Program::HasEnded() {
    // waitpid gives 0 while the child runs. Zeroing the id matters because a reaped id may be
    // reused, and kill with 0 would reach the whole process group.
    if (id > 0 && waitpid(id, nullptr, WNOHANG) != 0) id = 0;
    return id == 0;
}

void Program::Signal(int signal) {
    if (!HasEnded()) kill(id, signal);
}

void Program::RequireRunning() {
    if (HasEnded()) throw std::runtime_error(fmt::format("{} has ended:\n{}", name, Output()));
}

double Program::WaitUntilListening(const std::function<void()>& meanwhile) {
    for (; !Text::Contains(Text::ToLower(Output()), "listening on"); usleep(PollMicroseconds)) {
        if (meanwhile) meanwhile();
        RequireRunning();
        // Counted from the start of the program, not from this call.
        if (Now() > startedAt + PatienceSeconds)
            throw std::runtime_error(fmt::format("{} does not listen:\n{}", name, Output()));
    }
    return Now() - startedAt;
}

std::string Program::Output() const {
    return Files::Read(outputFile).value_or("");
}

std::string Program::SessionLog() const {
    const auto logs = Files::ListOldestFirst(outputFile.parent_path() / "Logs", "", fmt::format("-{}.log", id));
    return logs.empty() ? "" : Files::Read(logs.back()).value_or("");
}

double Program::CpuSeconds() const {
    clockid_t clock{};
    if (clock_getcpuclockid(id, &clock) != 0) throw std::runtime_error("cannot read the CPU time of " + name);
    return ReadClock(clock);
}

double Program::StatusMebibytes(std::string_view field) const {
    // A line such as "VmRSS: 204800 kB" yields 200: stod skips the blanks and stops at the unit.
    for (const std::string& line : Text::Split(Files::Read(fmt::format("/proc/{}/status", id)).value_or(""), '\n'))
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    throw std::runtime_error("cannot read the memory of " + name);
}

}
