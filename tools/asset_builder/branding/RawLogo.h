#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Galeborne::AssetBuilder {

/// The pixels of a 512 x 512 picture as the login screen reads them: RGBA, rows from the top.
/// None for a file that is unreadable or of another size.
std::optional<std::string> RawLogo(const std::filesystem::path& picture);

}
