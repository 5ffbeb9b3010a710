#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/Files.h"
#include "fuzz/Arbitrary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ftw.h>

namespace Galeborne::Testing {

/// Writes the text as it is, cut short, or with a piece replaced. A start finds the file as it was left, so it is
/// written plainly: moving a flushed copy into place, as the game saves, only made the same file dearer.
inline void WriteDamaged(const Files::Path& file, std::string text, Arbitrary& input) {
    const size_t place = input.ConsumeIntegralInRange<size_t>(0, text.size());
    if (input.OneIn(8)) text.resize(place);
    if (input.OneIn(4)) text.replace(place, input.Next<uint8_t>(), input.ConsumeRandomLengthString(40));
    if (input.OneIn(64)) text.insert(0, 100'000, '[');
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    Require(!out.fail(), "a damaged file is written");
}

/// What every start begins with: the same chance, and a data folder with nothing but what the input writes into it.
inline void EmptyFolder(const Files::Path& folder) {
    Random::Seed(1);
    // Deepest first, and the folder itself stays.
    const auto remove = [](const char* path, const struct stat* /*status*/, int /*kind*/, FTW* place) {
        return place->level > 0 ? std::remove(path) : 0;
    };
    Require(nftw(folder.c_str(), remove, 4, FTW_DEPTH | FTW_PHYS) == 0, "the data folder is emptied");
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
