#include "engine/io/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>

namespace Galeborne::Preferences {
namespace {

using Stored = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Stored, std::less<>>;

/// The file as this process last read or wrote it.
struct Known {
    std::string text;
    /// What it holds, unless that is this process's own values but for the keys changed since: a copy of them all
    /// would cost as much as the rest of a save, and only another client's values make the two differ.
    std::optional<Values> values;
};

struct Store {
    std::filesystem::path file;
    Values values;
    /// Set or removed since the last save.
    std::set<std::string> changedKeys;
    /// A save that finds the file as it was need not parse it again, and a client saves often.
    std::optional<Known> known;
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
    if (added || entry->second != value) store.changedKeys.insert(entry->first);
    entry->second = std::move(value);
}

/// The first member of that name, as `Json::Value::Find` finds it, but to be taken apart.
Json::Value& SectionOf(Json::Value& root, std::string_view name) {
    if (auto* members = std::get_if<Json::Members>(&root.data))
        for (Json::Member& member : *members)
            if (member.key == name) return member.value;
    throw Json::Error("a section is missing");
}

/// The keys and texts move out of the file's value, which is not kept, rather than being copied again.
template <size_t Index>
void ReadSection(Json::Value& root, Values& values) {
    auto* members = std::get_if<Json::Members>(&SectionOf(root, Sections[Index]).data);
    if (!members) throw Json::Error("a section is not an object");
    for (auto& [key, value] : *members) {
        auto& stored = values[std::move(key)].template emplace<Index>();
        if constexpr (Index == 2)
            if (auto* text = std::get_if<std::string>(&value.data)) {
                stored = std::move(*text);
                continue;
            }
        Json::FromValue(value, stored);
    }
}

/// Throws `Json::Error`.
Values Parse(std::string_view text) {
    Json::Value root = Json::Value::Parse(text);
    Values values;
    ReadSection<0>(root, values);
    ReadSection<1>(root, values);
    ReadSection<2>(root, values);
    return values;
}

/// Written as the value of the sections would print, without building it: that would copy every key and text.
std::string Print(const Values& values) {
    std::string text;
    for (size_t section = 0; section < std::size(Sections); ++section) {
        text += fmt::format(R"({}"{}":{{)", section == 0 ? '{' : ',', Sections[section]);
        bool first = true;
        for (const auto& [key, value] : values) {
            if (value.index() != section) continue;
            if (!std::exchange(first, false)) text += ',';
            Json::WriteTo(text, key);
            text += ':';
            std::visit([&text](const auto& v) { Json::WriteTo(text, v); }, value);
        }
        text += '}';
    }
    return text += '}';
}

/// The file as it is now, with this process's changes: another client in the same folder may have saved meanwhile.
/// Empty when that is this process's own values.
std::optional<Values> MergedWithFile() {
    try {
        const std::string text = Files::Read(store.file).value_or("");
        const bool unchanged = store.known && store.known->text == text;
        // No file, or an empty one, has nothing to merge, as a damaged one has not.
        if (text.empty() || (unchanged && !store.known->values)) return std::nullopt;
        Values merged = unchanged ? *store.known->values : Parse(text);
        for (const std::string& key : store.changedKeys) {
            merged.erase(key);
            if (const auto own = store.values.find(key); own != store.values.end()) merged.insert(*own);
        }
        return merged;
    } catch (const Json::Error&) {
        return std::nullopt;
    }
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
    if (store.values.erase(std::string(key)) > 0) store.changedKeys.emplace(key);
}

void Save() {
    if (store.changedKeys.empty() || store.file.empty()) return;
    // Processes that share the folder take turns.
    const int folder = open(store.file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) flock(folder, LOCK_EX);
    const ScopeGuard unlock([&] {
        if (folder >= 0) close(folder);
    });
    try {
        std::optional<Values> merged = MergedWithFile();
        std::string text = Print(merged ? *merged : store.values);
        Files::WriteAtomically(store.file, text);
        store.changedKeys.clear();
        store.known = Known{std::move(text), std::move(merged)};
    } catch (const std::system_error& error) {
        Log::Warning("The preferences were not saved: {}", error.what());
    }
}

void Open(const std::filesystem::path& file) {
    store = {file};
    const auto text = Files::Read(file);
    if (!text) return;
    try {
        store.values = Parse(*text);
        store.known = Known{*text, std::nullopt};
    } catch (const Json::Error& error) {
        const std::string aside = file.string() + ".corrupt";
        std::error_code ignored;
        std::filesystem::rename(file, aside, ignored);
        Log::Warning("The preferences are damaged ({}) and were set aside as {}", error.what(), aside);
    }
}

}
