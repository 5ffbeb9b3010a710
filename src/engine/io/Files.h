#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Files {

using Path = std::filesystem::path;

/// None when the file is missing or cannot be read.
std::optional<std::string> Read(const Path& path);
/// Writes "<path>.tmp", flushes it to the device and moves it into place, creating the folder if need be.
/// Throws std::system_error, and then leaves the old file as it was.
void WriteAtomically(const Path& path, std::string_view contents);
bool Exists(const Path& path);
/// False when the file is still there.
bool Remove(const Path& path);
/// The folder's own files with that prefix and suffix, least recently written first; empty without the folder.
std::vector<Path> ListOldestFirst(const Path& folder, std::string_view prefix, std::string_view suffix);
/// Creates the folder if need be. Gives the reason when it cannot be written.
std::optional<std::string> PrepareFolder(const Path& folder);
/// "galeborne/<name>" under the XDG data home.
Path DefaultDataFolder(std::string_view name);

/// The built resources, found beside the executable from any working folder.
const Path& ResourceFolder();
/// The file of a resource path ("World/sea-pearls") with an extension (".json"); none when there is no such file,
/// or the path would leave the folder.
std::optional<Path> FindResource(std::string_view resourcePath, std::string_view extension);
std::optional<std::string> ReadResource(std::string_view resourcePath, std::string_view extension);

}
