#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

/// The typed key-value store in the data folder. A key read as another type than it was set gives the fallback.
namespace Galeborne::Preferences {

int32_t GetInt(std::string_view key, int32_t fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int32_t value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool Has(std::string_view key);
void Remove(std::string_view key);

/// Writes what changed; a failure is logged. The engine also saves when it shuts down.
void Save();
/// Forgets all and reads the file; a corrupt one is set aside. The engine calls it when it starts.
void Open(const std::filesystem::path& file);

}
