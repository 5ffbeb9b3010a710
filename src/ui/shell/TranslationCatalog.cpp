/*
 * Looks up translations of Turkish texts in a table read once by the constructor. AddRow files
 * each row under its Turkish text and, if that holds "{0}", also as a template cut up by Literals.
 * Find tries the trimmed text as a whole, then the templates in catalogue order: Match cuts out
 * the captured pieces and Fill sets them into the wanted language.
 */
#include "ui/shell/TranslationCatalog.h"

#include "engine/core/Log.h"
#include "engine/text/Text.h"

#include <span>
#include <utility>

namespace Galeborne::UI {
namespace {

// Turkish comes first in the catalogue, but AddRow swaps it with English, so that a stored row can
// be indexed by language.
constexpr size_t Turkish = 1;
constexpr size_t PlaceholderLength = 3;
/// Bounds the search through a hostile text, which could otherwise take its length to the fourth power.
constexpr int MatchSteps = 20000;

std::optional<size_t> PlaceholderAt(std::string_view text) {
    // Just the digits 0 to 3 count; Fill treats the brace of "{4}" as stray.
    if (text.size() < PlaceholderLength || text[0] != '{' || text[1] < '0' || text[1] > '3' || text[2] != '}')
        return {};
    return size_t(text[1] - '0');
}

// Gives one literal more than there are placeholders: "{0} / {1}" becomes "", " / " and "". The
// digits are dropped, so captures are numbered by position and the Turkish placeholders must run
// in order from {0}.
std::vector<std::string> Literals(std::string_view text) {
    std::vector<std::string> literals(1);
    while (!text.empty()) {
        const bool placeholder = PlaceholderAt(text).has_value();
        if (placeholder)
            literals.emplace_back();
        else
            literals.back() += text.front();
        text.remove_prefix(placeholder ? PlaceholderLength : 1);
    }
    return literals;
}

/// Each capture is the shortest piece of one line that lets the rest match.
bool Match(std::string_view text, std::span<const std::string> literals, std::vector<std::string_view>& captures,
           int& steps) {
    if (!text.starts_with(literals.front())) return false;
    text.remove_prefix(literals.front().size());
    // The last literal must use up the text, or a longer capture has to be tried.
    if (literals.size() == 1) return text.empty();

    // Starting at 1 rules out empty captures. The steps are shared by all levels of the recursion,
    // so they bound the whole search, and running out counts as no match.
    for (size_t length = 1; length <= text.size() && text[length - 1] != '\n' && --steps > 0; ++length) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character. Cutting before one would
        // split a letter such as "ş", which takes two bytes.
        const bool splitsCharacter = length < text.size() && (text[length] & 0xc0) == 0x80;
        captures.push_back(text.substr(0, length));
        if (!splitsCharacter && Match(text.substr(length), literals.subspan(1), captures, steps)) return true;
        // Undoes the attempt, so that a failed call leaves captures as it found them.
        captures.pop_back();
    }
    return false;
}

/// None when the translation asks for a piece that was not captured, or has a stray brace.
std::optional<std::string> Fill(std::string_view translation, std::span<const std::string_view> captures) {
    std::string result;
    while (!translation.empty()) {
        const auto index = PlaceholderAt(translation);
        // A doubled brace stands for a single one, so "{{0}}" comes out as the plain text "{0}".
        const bool escaped = translation.starts_with("{{") || translation.starts_with("}}");
        const bool stray = !escaped && (translation.front() == '{' || translation.front() == '}');
        if (index ? *index >= captures.size() : stray) return std::nullopt;
        result += index ? captures[*index] : translation.substr(0, 1);
        translation.remove_prefix(index ? PlaceholderLength : escaped ? 2 : 1);
    }
    return result;
}

}

TranslationCatalog::TranslationCatalog(std::string_view text) {
    for (std::string& line : Text::Split(text, '\n')) {
        // With Windows line ends the carriage return would otherwise become part of the last
        // field.
        if (line.ends_with('\r')) line.pop_back();
        if (!Text::IsBlank(line) && !line.starts_with('#') && !AddRow(line)) return;
    }
}

bool TranslationCatalog::AddRow(std::string_view line) {
    std::vector<std::string> fields = Text::Split(line, '|');
    Row row;
    if (fields.size() != row.size()) {
        Log::Error("Localization row must contain Turkish + seven translations: {}", fields.front());
        return false;
    }
    for (std::string& field : fields) field = Text::Replace(field, "\\n", "\n");
    std::ranges::move(fields, row.begin());
    std::swap(row[0], row[Turkish]);
    if (!rows.emplace(row[Turkish], row).second) {
        Log::Error("Localization row is repeated: {}", row[Turkish]);
        return false;
    }
    if (Text::Contains(row[Turkish], "{0}")) templates.push_back({Literals(row[Turkish]), row});
    return true;
}

std::optional<std::string> TranslationCatalog::Find(std::string_view source, int language) {
    const std::string key = Text::Trim(source);
    // The white space around the text stays, so that pieces joined by a spaced bullet keep their spacing.
    const auto inPlace = [&](const std::string& translation) {
        const size_t at = source.find(key);
        return at == std::string_view::npos ? translation : std::string(source).replace(at, key.size(), translation);
    };
    // A whole row takes precedence over any template that would match too.
    if (const auto exact = rows.find(key); exact != rows.end()) return inPlace(exact->second[size_t(language)]);

    for (Template& candidate : templates) {
        std::vector<std::string_view> captures;
        int steps = MatchSteps;
        // The cheap test of the ending spares most searches that cannot succeed. Each template
        // gets a fresh allowance of steps.
        if (!key.ends_with(candidate.literals.back()) || !Match(key, candidate.literals, captures, steps)) continue;
        if (const auto filled = Fill(candidate.row[size_t(language)], captures)) return inPlace(*filled);
        // The first template that matches decides: if its translation is faulty, the source comes
        // back unchanged and later templates are not tried. The flag covers all languages of the
        // row, so a text drawn every frame logs once.
        if (!std::exchange(candidate.faultLogged, true))
            Log::Error("Localization template is malformed: {}", candidate.row[size_t(language)]);
        return std::string(source);
    }
    return std::nullopt;
}

}
