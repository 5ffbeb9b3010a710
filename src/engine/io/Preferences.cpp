#include "engine/io/Preferences.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <map>

namespace Galeborne::Preferences {
namespace {

using Stored = std::variant<int32_t, float, std::string>;

struct Store {
    std::filesystem::path file;
    std::map<std::string, Stored, std::less<>> values;
    bool changed = false;
} store;

/// The file has one object for each type, since JSON cannot tell 1 from 1.0.
constexpr std::string_view Sections[] = {"integers", "floats", "texts"};

template <class T>
T Get(std::string_view key, T fallback) {
    const auto found = store.values.find(key);
    return found != store.values.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second)
                                                                                   : fallback;
}

void Set(std::string_view key, Stored value) {
    const auto [entry, added] = store.values.try_emplace(std::string(key), value);
    store.changed |= added || entry->second != value;
    entry->second = std::move(value);
}

template <size_t Index>
void ReadSection(const Json::Value& root) {
    const Json::Value* section = root.Find(Sections[Index]);
    if (!section) throw Json::Error("a section is missing");
    for (const auto& [key, value] : section->As<Json::Members>())
        Json::FromValue(value, store.values[key].template emplace<Index>());
}

}

int32_t GetInt(std::string_view key, int32_t fallback) {
    return Get(key, fallback);
}
float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}
std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}
void SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
bool Has(std::string_view key) {
    return store.values.contains(key);
}
void Remove(std::string_view key) {
    store.changed |= store.values.erase(std::string(key)) > 0;
}

void Save() {
    if (!store.changed || store.file.empty()) return;
    Json::Members sections[std::size(Sections)], root;
    for (const auto& [key, value] : store.values)
        sections[value.index()].emplace_back(key, std::visit([](const auto& v) { return Json::ToValue(v); }, value));
    for (size_t i = 0; i < std::size(Sections); ++i)
        root.emplace_back(std::string(Sections[i]), Json::Value{std::move(sections[i])});
    try {
        Files::WriteAtomically(store.file, Json::Value{std::move(root)}.ToString());
        store.changed = false;
    } catch (const std::system_error& error) {
        Log::Warning("The preferences were not saved: {}", error.what());
    }
}

void Open(const std::filesystem::path& file) {
    store = {file};
    const auto text = Files::Read(file);
    if (!text) return;
    try {
        const Json::Value root = Json::Value::Parse(*text);
        ReadSection<0>(root);
        ReadSection<1>(root);
        ReadSection<2>(root);
    } catch (const Json::Error& error) {
        store.values.clear();
        const std::string aside = file.string() + ".corrupt";
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        Log::Warning("The preferences are damaged ({}) and were set aside as {}", error.what(), aside);
    }
}

}
