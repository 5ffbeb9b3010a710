#pragma once

#include <filesystem>

namespace Galeborne::Testing {

/// Writes an Ogg Theora film of 32 x 32 pixels and one second, at ten frames a second. Its lower half is black;
/// the upper is red for half a second, then blue. The sound is a mono tone.
void WriteTinyFilm(const std::filesystem::path& file, bool withSound);

}
