/*
 * Reads the command line, the environment and Linux's own system files, and launches other
 * programs. Nothing is cached, so each call asks again. Unreadable system files yield a fallback
 * such as 0, "PC" or "unknown" instead of an error.
 */
#include "engine/core/Process.h"

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/text/Text.h"

#include <malloc.h>
#include <spawn.h>
#include <unistd.h>

namespace Galeborne::Process {

bool HasFlag(std::string_view flag) {
    return std::ranges::any_of(Engine::Arguments(),
                               [&](const std::string& argument) { return Text::EqualsIgnoreCase(argument, flag); });
}

std::optional<std::string> Option(std::string_view prefix) {
    // An argument shorter than the prefix is compared whole and fails. One equal to the prefix
    // gives an empty string, which differs from no value.
    for (const std::string& argument : Engine::Arguments())
        if (Text::EqualsIgnoreCase(argument.substr(0, prefix.size()), prefix)) return argument.substr(prefix.size());
    return std::nullopt;
}

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

int Id() {
    return getpid();
}

std::filesystem::path ExecutablePath() {
    std::error_code ignored;
    // With an error code passed, failure gives an empty path instead of an exception.
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

int64_t ResidentBytes() {
    const auto pages = Text::Split(Files::Read("/proc/self/statm").value_or(""), ' ');
    // The second field counts resident pages: 1200 pages of 4096 bytes are 4915200 bytes.
    return pages.size() < 2 ? 0 : Text::ParseInt64(pages[1]).value_or(0) * sysconf(_SC_PAGESIZE);
}

int64_t AllocatedBytes() {
    const auto heap = mallinfo2();
    // Large blocks that malloc maps separately are not in `uordblks`, so both are added.
    return int64_t(heap.uordblks + heap.hblkhd);
}

std::string PlatformName() {
    return "Linux";
}

std::string DeviceModel() {
    return Text::Trim(Files::Read("/sys/class/dmi/id/product_name").value_or("PC"));
}

std::string ProcessorName() {
    for (const std::string& line : Text::Split(Files::Read("/proc/cpuinfo").value_or(""), '\n'))
        if (line.starts_with("model name")) return Text::Trim(line.substr(line.find(':') + 1));
    return "unknown";
}

int SystemMemoryMegabytes() {
    return int(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

std::optional<int> Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder) {
    // The child changes folder before the program is looked up, so a relative path would be
    // resolved against the wrong folder.
    std::vector<std::string> words{std::filesystem::absolute(program)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // `argv` points into `words`, which must not change from here until the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child inherits only standard input, output and error, not the engine's open files or
    // sockets.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t id = 0;
    const int error = posix_spawn(&id, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? std::optional(id) : std::nullopt;
}

}
