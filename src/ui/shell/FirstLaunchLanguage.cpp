/*
 * Picks a language while no choice is stored, first from the system's locale and last from a
 * country looked up online. `OnCreate` hands the locale to `Initialize`, which either selects a
 * language or asks for the country; `DetectCountry` then downloads, parses and applies it. A
 * failed download or an odd reply counts as an empty country, which means English.
 */
#include "ui/shell/FirstLaunchLanguage.h"

#include "engine/core/Process.h"
#include "engine/io/Preferences.h"
#include "engine/text/Text.h"
#include "ui/shell/BuildSettings.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LimitedDownload.h"

#include <algorithm>

namespace Galeborne::UI {
namespace {

/// In the order of `GameLocalization::Codes`.
constexpr std::array<std::string_view, 8> EnglishNames = {"english", "turkish", "spanish",    "german",
                                                          "italian", "french",  "portuguese", "polish"};

// Two letters without a space between them can match only a whole entry, so the spaces must stay.
// No country is listed twice.
constexpr std::pair<std::string_view, std::string_view> Countries[] = {
    {"es", "AR BO CL CO CR CU DO EC ES GT HN MX NI PA PE PR PY SV UY VE"},
    {"pt", "AO BR CV GW MZ PT ST TL"},
    {"de", "AT DE LI"},
    {"it", "IT SM VA"},
    {"fr", "FR MC"},
    {"pl", "PL"},
    {"tr", "TR"},
};

/// The first of the variables that is set, without what follows its first locale name.
std::string LocaleFrom(std::initializer_list<const char*> variables) {
    for (const char* variable : variables) {
        const std::string value = Process::Environment(variable).value_or("");
        // "de_DE.UTF-8" gives "de_DE", and "pt_BR:en" gives "pt_BR".
        if (!value.empty()) return value.substr(0, value.find_first_of(".@:"));
    }
    return {};
}

}

const std::string_view FirstLaunchLanguage::CountryHintUrl = BuildSettings::CountryHintUrl;

std::string FirstLaunchLanguage::Culture() {
    return LocaleFrom({"LC_ALL", "LC_MESSAGES", "LANG"});
}
std::string FirstLaunchLanguage::SystemLanguage() {
    return LocaleFrom({"LANGUAGE"});
}

std::optional<std::string_view> FirstLaunchLanguage::SupportedLanguage(std::string_view language) {
    const std::string lower = Text::ToLower(Text::Trim(language));
    // "pt_BR" is cut to "pt" and "German" becomes "german", which stands at index 3 and gives
    // "de". A locale such as "C" matches nothing. The result views a constant, so it outlives the
    // argument.
    const std::string name = lower.substr(0, lower.find_first_of("-_"));
    for (size_t i = 0; i < EnglishNames.size(); ++i)
        if (name == GameLocalization::Codes[i] || name == EnglishNames[i]) return GameLocalization::Codes[i];
    return std::nullopt;
}

std::string_view FirstLaunchLanguage::CountryLanguage(std::string_view country) {
    const std::string code = Text::ToUpper(Text::Trim(country));
    for (const auto& [language, countries] : Countries)
        if (code.size() == 2 && Text::Contains(countries, code)) return language;
    return "en";
}

std::string_view FirstLaunchLanguage::Resolve(std::string_view saved, std::string_view culture,
                                              std::string_view systemLanguage, std::string_view country) {
    // An empty candidate matches no language, so callers pass {} for what they don't have.
    for (const std::string_view candidate : {saved, culture, systemLanguage})
        if (const auto code = SupportedLanguage(candidate)) return *code;
    return CountryLanguage(country);
}

bool FirstLaunchLanguage::Initialize(std::string_view culture, std::string_view systemLanguage) {
    if (Preferences::Has(GameLocalization::PreferenceKey)) return false;
    // Nothing is selected here, since a stored choice would make `ApplyCountryIfUnselected` refuse
    // the country.
    if (!SupportedLanguage(culture) && !SupportedLanguage(systemLanguage)) return true;
    GameLocalization::Select(Resolve({}, culture, systemLanguage, {}));
    return false;
}

bool FirstLaunchLanguage::ApplyCountryIfUnselected(std::string_view country) {
    // Asked again because the player may have chosen a language while the download ran.
    if (Preferences::Has(GameLocalization::PreferenceKey)) return false;
    GameLocalization::Select(CountryLanguage(country));
    return true;
}

std::optional<std::string> FirstLaunchLanguage::ParseCountry(std::string_view response) {
    constexpr std::string_view Prefix = "loc=";
    if (size_t(Text::Length(response)) > MaximumResponseBytes) return std::nullopt;
    std::vector<std::string> lines = Text::Split(response, '\n');
    std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(Prefix); });
    // Exactly one "loc=" line is accepted: "a=1\nloc=DE" gives "DE", while none or two give
    // nothing.
    if (lines.size() != 1) return std::nullopt;

    std::string country = Text::Trim(lines.front().substr(Prefix.size()));
    const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (country.size() != 2 || !std::ranges::all_of(country, isCapital)) return std::nullopt;
    return country;
}

void FirstLaunchLanguage::OnCreate() {
    // `Initialize` stands first because it must run even without a URL.
    if (Initialize(Culture(), SystemLanguage()) && !hintUrl.empty()) DetectCountry();
}

Routine FirstLaunchLanguage::DetectCountry() {
    const auto response =
        co_await DownloadAtMost({.url = hintUrl, .timeoutSeconds = 3, .followRedirects = false}, MaximumResponseBytes);
    const auto country = response && response->status == 200 ? ParseCountry(response->body) : std::nullopt;
    ApplyCountryIfUnselected(country.value_or(""));
}

}
