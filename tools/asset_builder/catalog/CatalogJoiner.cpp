/*
 * Checks the rows of the translation tables and merges them into one text. Add splits a table,
 * lets Fault judge each row and files the good ones under their Turkish text; refused rows go to
 * the error list, and reading goes on. Catalog then sorts the rows and writes them out.
 */
#include "asset_builder/catalog/CatalogJoiner.h"

#include "engine/text/Text.h"

#include <algorithm>
#include <fmt/format.h>
#include <optional>

namespace Galeborne::AssetBuilder {
namespace {

constexpr size_t Languages = 8;
constexpr std::string_view AscendingPlaceholders = "0123";

/// The placeholders' digits in the order in which they stand; any other brace is a '?'.
std::string Placeholders(std::string_view text) {
    std::string digits;
    for (size_t at = text.find_first_of("{}"); at != std::string_view::npos; at = text.find_first_of("{}", at + 1)) {
        const bool placeholder = text[at] == '{' && at + 2 < text.size() && text[at + 2] == '}';
        digits += placeholder ? text[at + 1] : '?';
        if (placeholder) at += 2;
    }
    return digits;
}

std::optional<std::string_view> Fault(const std::vector<std::string>& fields) {
    // The count comes first, because the checks below rely on there being a first field.
    if (fields.size() != Languages || std::ranges::any_of(fields, Text::IsBlank))
        return "a row needs eight filled fields";
    if (!std::ranges::all_of(fields, Text::IsValidUtf8)) return "the row is not UTF-8";
    // Catalog joins the fields with this sign, so one inside a field would split it.
    if (std::ranges::any_of(fields, [](const auto& field) { return Text::Contains(field, "|"); }))
        return "a field holds '|'";
    if (fields.front() != Text::Trim(fields.front()))
        return "the Turkish text has blanks around it, and would never match";

    const std::string placeholders = Placeholders(fields.front());
    // Passes "", "0", "01" and so on up to "0123"; "10", "00" and "?" are refused. The other
    // languages may change the order.
    if (!AscendingPlaceholders.starts_with(placeholders)) return "the Turkish placeholders must run {0}, {1}, {2}, {3}";
    for (const std::string& field : fields)
        if (!std::ranges::is_permutation(Placeholders(field), placeholders))
            return "the placeholders are not the same in all fields";
    return std::nullopt;
}

}

void CatalogJoiner::Add(std::string_view tableName, std::string_view table) {
    int lineNumber = 0;
    for (std::string& line : Text::Split(table, '\n')) {
        // Skipped lines are counted too, so the number matches the table in an editor.
        const std::string origin = fmt::format("{}:{}", tableName, ++lineNumber);
        if (line.ends_with('\r')) line.pop_back();
        if (Text::IsBlank(line) || line.starts_with('#')) continue;

        std::vector<std::string> fields = Text::Split(line, '\t');
        if (const auto fault = Fault(fields)) {
            errors.push_back(fmt::format("{}: {}", origin, *fault));
            continue;
        }
        // The new row's index is stored before the row is pushed. A known text keeps its first
        // row, and an equal repeat is dropped silently, also across tables.
        const auto [known, isNew] = rowOfText.emplace(fields.front(), rows.size());
        if (isNew)
            rows.push_back({std::move(fields), origin});
        else if (rows[known->second].fields != fields)
            errors.push_back(fmt::format("{}: \"{}\" is translated differently in {}", origin, known->first,
                                         rows[known->second].origin));
    }
}

std::string CatalogJoiner::Catalog() const {
    // Sorts a copy, as rowOfText holds indexes into `rows`.
    std::vector<Row> ordered = rows;
    std::ranges::stable_sort(ordered, std::greater(), [](const Row& row) {
        const std::string& turkish = row.fields.front();
        // Each placeholder counts as one byte instead of three: "Level {0}" has 9 bytes and weighs
        // 7. Equal weights keep the order in which they were added.
        return turkish.size() - 2 * Placeholders(turkish).size();
    });
    std::string catalog;
    for (const Row& row : ordered) catalog += Text::Join(row.fields, "|") + '\n';
    return catalog;
}

}
