#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "fuzz/Arbitrary.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Galeborne::Testing {

/// Writes the file as a start finds it, whatever way it was left: moving a flushed copy into place, as the game saves,
/// only made the same file dearer. The folder is made only when the file cannot be made without it.
inline void WritePlainly(const Files::Path& file, std::string_view text) {
    constexpr int Flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    int out = open(file.c_str(), Flags, 0644);
    if (out < 0 && errno == ENOENT) {
        std::filesystem::create_directories(file.parent_path());
        out = open(file.c_str(), Flags, 0644);
    }
    Require(out >= 0, "a file of the start is made");
    const bool written = write(out, text.data(), text.size()) == ssize_t(text.size());
    Require(close(out) == 0 && written, "a file of the start is written");
}

/// Writes the text as it is, cut short, or with a piece replaced.
inline void WriteDamaged(const Files::Path& file, std::string text, Arbitrary& input) {
    const size_t place = input.ConsumeIntegralInRange<size_t>(0, text.size());
    if (input.OneIn(8)) text.resize(place);
    if (input.OneIn(4)) text.replace(place, input.Next<uint8_t>(), input.ConsumeRandomLengthString(40));
    if (input.OneIn(64)) text.insert(0, 100'000, '[');
    WritePlainly(file, text);
}

/// Removes all that the open folder holds, deepest first, and closes it; of the kept names, a file stays as it is and a
/// folder stays emptied. A listing tells each entry's kind, so nothing is looked up but what the file system does not
/// say.
inline bool RemoveEntries(int folder, const std::vector<std::string_view>& kept = {}) {
    DIR* listing = fdopendir(folder);
    if (listing == nullptr) {
        close(folder);
        return false;
    }
    std::vector<std::pair<std::string, bool>> entries;
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status{};
        const bool isFolder =
            entry->d_type == DT_UNKNOWN
                ? fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)
                : entry->d_type == DT_DIR;
        entries.emplace_back(name, isFolder);
    }
    bool removed = true;
    for (const auto& [name, isFolder] : entries) {
        const bool keep = std::ranges::find(kept, name) != kept.end();
        if (isFolder) {
            const int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            removed = inner >= 0 && RemoveEntries(inner) && removed;
        }
        if (!keep) removed = unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0) == 0 && removed;
    }
    closedir(listing);
    return removed;
}

/// What every start begins with: the same chance, and a data folder with nothing but what the input writes into it.
/// What the caller writes again under the same name may stay, the file to be cut short as it is written and the folder
/// emptied: making them anew cost more than all the rest of the emptying.
inline void EmptyFolder(const Files::Path& folder, const std::vector<std::string_view>& rewritten = {}) {
    Random::Seed(1);
    const int opened = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Require(opened >= 0 && RemoveEntries(opened, rewritten), "the data folder is emptied");
}

/// One input of a start-up fuzzer. Its `Start` is made at the first and lives as long as the process, whose end is its
/// end; the input's texts are also chosen from what files hold and their readers parse.
template <class Start>
void RunStart(const uint8_t* data, size_t size) {
    static Start& start = []() -> Start& {
        // What is tested is the readers of files, not the disk: their folders go where writing costs no wait for the
        // disk, unless the caller chose a place.
        if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 0);
        return *new Start;
    }();
    ForgetUnwoundFrames();
    Arbitrary input(data, size);
    input.words.insert(input.words.end(), {"en", "ar", "NaN", "1e308", "-1e308", "9999-12-31T23:59:59Z", "0001-01-01"});
    start.Run(input);
}

}
