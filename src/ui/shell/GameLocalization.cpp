/*
 * Translates through a cache that stands before a catalogue loaded on first need. `Translate`
 * hands Turkish back untouched and sends what the cache lacks to `LookUp`, which tries the whole
 * text before its pieces and calls `Translate` again for each. Language, catalogue, cache and
 * watcher are shared by the whole program, so whatever replaces one of the others must also clear
 * the cache.
 */
#include "ui/shell/GameLocalization.h"

#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/text/Text.h"
#include "ui/shell/FirstLaunchLanguage.h"
#include "ui/shell/TranslationCatalog.h"

#include <algorithm>
#include <unordered_map>

namespace Galeborne::UI {
namespace {

constexpr std::string_view CatalogPath = "Localization/UiCatalog";
constexpr std::string_view SourceLanguage = "tr";
constexpr std::string_view Bullet = " • ";
constexpr size_t CacheLimit = 2048;

// Empty until first asked for. It only ever views constants, so it can't dangle.
std::string_view current;
std::optional<TranslationCatalog> catalog;
std::unordered_map<std::string, std::string> cache;
std::function<void(std::string_view)> missingWatcher;

std::string TranslateEach(std::string_view source, std::string_view separator,
                          std::string (*translate)(std::string_view)) {
    std::string result;
    for (size_t at = source.find(separator); at != std::string_view::npos; at = source.find(separator)) {
        result.append(translate(source.substr(0, at))).append(separator);
        source.remove_prefix(at + separator.size());
    }
    // What follows the last separator, or the whole text if there was none.
    return result + translate(source);
}

std::string LookUp(std::string_view source) {
    GameLocalization::EnsureCatalog();
    if (auto found = catalog ? catalog->Find(source, GameLocalization::Index()) : std::nullopt)
        return *std::move(found);
    // No row can hold a line break, so a text of several lines has a row for each.
    if (Text::Contains(source, "\n")) return TranslateEach(source, "\n", GameLocalization::Translate);
    if (Text::Contains(source, Bullet)) return TranslateEach(source, Bullet, GameLocalization::Translate);
    // Texts without a letter, such as "12 / 40", need no row and aren't reported.
    if (missingWatcher && std::ranges::any_of(Text::Decode(source), Text::IsLetter)) missingWatcher(Text::Trim(source));
    return std::string(source);
}

}

std::string_view GameLocalization::Current() {
    if (current.empty()) Reload();
    return current;
}

int GameLocalization::Index() {
    // The position in `Codes`, so "de" gives 3; the catalogue is asked by this number.
    return int(std::ranges::find(Codes, Current()) - Codes.begin());
}

void GameLocalization::Reload() {
    // The locale's language is used but not stored, so `FirstLaunchLanguage` still sees that no
    // choice was made.
    current = Preferences::Has(PreferenceKey) ? Normalize(Preferences::GetString(PreferenceKey))
                                              : FirstLaunchLanguage::Resolve({}, FirstLaunchLanguage::Culture(),
                                                                             FirstLaunchLanguage::SystemLanguage(), {});
    cache.clear();
}

std::string_view GameLocalization::Normalize(std::string_view code) {
    const auto* known = std::ranges::find(Codes, code);
    return known == Codes.end() ? SourceLanguage : *known;
}

void GameLocalization::Select(std::string_view code) {
    // Compared before `current` is overwritten, or no change would ever be noticed.
    const bool differs = Normalize(code) != Current();
    current = Normalize(code);
    cache.clear();
    Preferences::SetString(PreferenceKey, current);
    Preferences::Save();
    // Raised last, so that listeners already meet the new language and an empty cache.
    if (differs) Changed.Raise();
}

std::string GameLocalization::Translate(std::string_view source) {
    std::string text(source);
    if (text.empty() || Current() == SourceLanguage) return text;
    if (const auto cached = cache.find(text); cached != cache.end()) return cached->second;

    std::string result = LookUp(source);
    // A full cache is emptied as a whole. `result` is a copy, so it survives this.
    if (cache.size() >= CacheLimit) cache.clear();
    cache.emplace(std::move(text), result);
    return result;
}

std::string GameLocalization::TranslatePieces(std::string_view source) {
    return TranslateEach(source, "\n", [](std::string_view line) { return TranslateEach(line, Bullet, Translate); });
}

void GameLocalization::EnsureCatalog() {
    if (catalog) return;
    if (const auto text = Files::ReadResource(CatalogPath, ".txt")) UseCatalog(*text);
}

void GameLocalization::UseCatalog(std::string_view text) {
    catalog.emplace(text);
    cache.clear();
}

void GameLocalization::WatchMissing(std::function<void(std::string_view)> watcher) {
    missingWatcher = std::move(watcher);
    // Cached texts never reach `LookUp`, so the watcher would miss them.
    cache.clear();
}

}
