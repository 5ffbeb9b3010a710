#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// This process, its machine, and programs that it starts.
namespace Galeborne::Process {

/// Whether the engine's command line holds the argument, ignoring case.
bool HasFlag(std::string_view flag);
/// What follows the prefix ("-session-file=") in the first argument that begins with it, ignoring case.
std::optional<std::string> Option(std::string_view prefix);
std::optional<std::string> Environment(const char* name);

int Id();
std::filesystem::path ExecutablePath();
int64_t ResidentBytes();
/// Heap memory in use.
int64_t AllocatedBytes();

std::string PlatformName();
std::string DeviceModel();
std::string ProcessorName();
int SystemMemoryMegabytes();

/// Starts a program, without a shell, and lets it run on. Gives its process id, or none when it could not start.
std::optional<int> Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder = {});

}
