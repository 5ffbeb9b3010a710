/*
 * Reads, writes, lists and finds files by way of POSIX calls and `std::filesystem`. Writing goes
 * through a temporary file that is flushed and then renamed, and its failures are thrown; reading
 * and looking up report a failure as an empty optional instead. Resources are found relative to
 * the program, in a folder that is chosen once, and resource names are kept from leading out of
 * it.
 */
#include "engine/io/Files.h"

#include "engine/core/Process.h"
#include "engine/core/ScopeGuard.h"

#include <fmt/format.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Galeborne::Files {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(std::string_view action, const Path& path) {
    // Saved first, because building the message may change `errno`.
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, path.string()));
}

/// Creates the folder only when the file cannot be made without it: it is nearly always there.
int Create(const Path& path, const Path& folder) {
    constexpr int Flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    const int file = open(path.c_str(), Flags, 0644);
    // Any failure but a missing folder goes back with `errno` intact, for `Fail` to report.
    if (file >= 0 || errno != ENOENT) return file;
    fs::create_directories(folder);
    return open(path.c_str(), Flags, 0644);
}

void WriteAndFlush(const Path& path, const Path& folder, std::string_view contents) {
    const int file = Create(path, folder);
    if (file < 0) Fail("create", path);
    const ScopeGuard closeFile([&] { close(file); });
    while (!contents.empty()) {
        // One call may take just a part of the contents, hence the loop; the macro repeats a call
        // that a signal interrupted.
        const ssize_t written = TEMP_FAILURE_RETRY(write(file, contents.data(), contents.size()));
        if (written < 0) Fail("write", path);
        contents.remove_prefix(size_t(written));
    }
    // Must come before the rename, or a power cut could leave the new name on a file whose
    // contents never reached the disk.
    if (fsync(file) != 0) Fail("flush", path);
}

/// Makes a rename inside the folder outlast a power cut.
void FlushFolder(const Path& folder) {
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not reported: by now the new file is in place and readable.
    if (file < 0) return;
    fsync(file);
    close(file);
}

// For a program in /usr/bin the installed folder is /usr/share/galeborne/resources. A `resources`
// folder beside the program wins, and is also the answer when neither exists.
Path LocateResources() {
    const Path programs = Process::ExecutablePath().parent_path();
    const Path installed = programs.parent_path() / "share/galeborne/resources";
    return !Exists(programs / "resources") && Exists(installed) ? installed : programs / "resources";
}

}

std::optional<std::string> Read(const Path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::nullopt;
    const ScopeGuard closeFile([&] { close(file); });
    // Read straight into the text, at the size of the file as it is now and a byte more, so that the read that finds
    // its end needs no more room; one that grows meanwhile, or tells no size, is still read to its end.
    constexpr size_t LeastGrowth = 4096;
    struct stat status{};
    // A file of 10 bytes gets room for 11: the first read takes 10, the second has one byte of
    // room and returns 0, the end. With no size known the room starts at 1 and grows to 4096, then
    // 8192.
    std::string contents(fstat(file, &status) == 0 && status.st_size > 0 ? size_t(status.st_size) + 1 : 1, '\0');
    size_t length = 0;
    for (;;) {
        if (length == contents.size()) contents.resize(std::max(2 * length, LeastGrowth));
        const ssize_t count = TEMP_FAILURE_RETRY(read(file, contents.data() + length, contents.size() - length));
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        length += size_t(count);
    }
    // Cuts off the unused room, which is filled with zero bytes.
    contents.resize(length);
    return contents;
}

// A reader finds either the old contents or the new, never a part, since the rename replaces the
// file in one step. The temporary file lies in the same folder because a rename cannot cross file
// systems. Its name is fixed, so two writes to one path must not overlap.
void WriteAtomically(const Path& path, std::string_view contents) {
    // Made absolute first, since a bare "a.txt" has no parent path to create or flush.
    const Path folder = fs::absolute(path).parent_path();
    const Path temporary = path.string() + ".tmp";
    bool moved = false;
    // Writing and renaming may both throw; the guard then removes the leftover.
    const ScopeGuard tidy([&] {
        if (!moved) unlink(temporary.c_str());
    });
    WriteAndFlush(temporary, folder, contents);
    fs::rename(temporary, path);
    moved = true;
    FlushFolder(folder);
}

bool Exists(const Path& path) {
    return access(path.c_str(), F_OK) == 0;
}

bool Remove(const Path& path) {
    // A file that was not there counts as removed.
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<Path> ListOldestFirst(const Path& folder, std::string_view prefix, std::string_view suffix) {
    std::vector<std::pair<fs::file_time_type, Path>> dated;
    std::error_code error, ignored;
    // A folder that is missing or unreadable gives an empty list; an error midway ends the list
    // with what was found so far.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        if (name.starts_with(prefix) && name.ends_with(suffix) && entry->is_regular_file(ignored))
            dated.emplace_back(entry->last_write_time(ignored), entry->path());
    }
    // Pairs compare by time first and by path second, so files of equal age come in a fixed order.
    std::ranges::sort(dated);
    std::vector<Path> paths;
    for (auto& [time, path] : dated) paths.push_back(std::move(path));
    return paths;
}

std::optional<std::string> PrepareFolder(const Path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Making a file in a folder takes both the right to write and the right to enter it, and an
    // existing folder may lack either.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (!error) return std::nullopt;
    return fmt::format("cannot write to the folder {}: {}", folder.string(), error.message());
}

Path DefaultDataFolder(std::string_view name) {
    Path home = Process::Environment("XDG_DATA_HOME").value_or("");
    // Covers a variable that is unset, empty or relative. With HOME at /home/me the result is
    // /home/me/.local/share/galeborne and then the name.
    if (!home.is_absolute()) home = Path(Process::Environment("HOME").value_or(".")) / ".local/share";
    return home / "galeborne" / name;
}

const Path& ResourceFolder() {
    static const Path folder = LocateResources();
    return folder;
}

std::optional<Path> FindResource(std::string_view resourcePath, std::string_view extension) {
    const Path relative = fmt::format("{}{}", resourcePath, extension);
    // An absolute path would replace the resource folder in the join below, and ".." would climb
    // out of it. Whole components are compared, so a name such as "a..b" is still accepted.
    const bool escapes = relative.is_absolute() || std::ranges::count(relative, Path("..")) > 0;
    // A zero byte would end the path early in the system calls and cut off the extension.
    if (escapes || resourcePath.find('\0') != resourcePath.npos) return std::nullopt;
    const Path file = ResourceFolder() / relative;
    return Exists(file) ? std::optional(file) : std::nullopt;
}

std::optional<std::string> ReadResource(std::string_view resourcePath, std::string_view extension) {
    const auto file = FindResource(resourcePath, extension);
    // Empty both when there is no such resource and when it cannot be read.
    return file ? Read(*file) : std::nullopt;
}

}
