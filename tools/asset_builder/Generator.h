#pragma once

#include "engine/io/Files.h"

#include <fmt/core.h>

#include <functional>

namespace Galeborne::AssetBuilder {

using Generator = std::function<void(const Files::Path& assets, const Files::Path& resources)>;

/// The whole of a generator's `main`. What `generate` throws is printed, and fails the build.
inline int RunGenerator(int argc, char** argv, const Generator& generate) {
    if (argc != 3) {
        fmt::print(stderr, "usage: {} <assets folder> <resources folder>\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[0], error.what());
        return 1;
    }
}

}
