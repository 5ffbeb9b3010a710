/*
 * Gives a test a uniquely named folder under the system's temporary directory for as long as the
 * object lives; copying is ruled out, as two owners would remove the same folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

namespace Galeborne::Testing {

/// An empty folder that is removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "galeborne-XXXXXX";
        // mkdtemp writes the name it chose over the six X in place, so `pattern` holds the real
        // path afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // Removal reports errors here instead of throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}
