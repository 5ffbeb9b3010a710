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

std::string_view current;
std::optional<TranslationCatalog> catalog;
std::unordered_map<std::string, std::string> cache;
std::function<void(std::string_view)> missingWatcher;

std::string TranslatePieces(std::string_view source) {
    std::string result;
    for (size_t at = source.find(Bullet); at != std::string_view::npos; at = source.find(Bullet)) {
        result.append(GameLocalization::Translate(source.substr(0, at))).append(Bullet);
        source.remove_prefix(at + Bullet.size());
    }
    return result + GameLocalization::Translate(source);
}

std::string LookUp(std::string_view source) {
    GameLocalization::EnsureCatalog();
    if (auto found = catalog ? catalog->Find(source, GameLocalization::Index()) : std::nullopt)
        return *std::move(found);
    if (Text::Contains(source, Bullet)) return TranslatePieces(source);
    if (missingWatcher && std::ranges::any_of(Text::Decode(source), Text::IsLetter)) missingWatcher(Text::Trim(source));
    return std::string(source);
}

}

std::string_view GameLocalization::Current() {
    if (current.empty()) Reload();
    return current;
}

int GameLocalization::Index() {
    return int(std::ranges::find(Codes, Current()) - Codes.begin());
}

void GameLocalization::Reload() {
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
    const bool differs = Normalize(code) != Current();
    current = Normalize(code);
    cache.clear();
    Preferences::SetString(PreferenceKey, current);
    Preferences::Save();
    if (differs) Changed.Raise();
}

std::string GameLocalization::Translate(std::string_view source) {
    std::string text(source);
    if (text.empty() || Current() == SourceLanguage) return text;
    if (const auto cached = cache.find(text); cached != cache.end()) return cached->second;

    std::string result = LookUp(source);
    if (cache.size() >= CacheLimit) cache.clear();
    cache.emplace(std::move(text), result);
    return result;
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
    cache.clear();
}

}
