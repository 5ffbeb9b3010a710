#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Galeborne::UI {

/// The rows "Turkish|English|Spanish|German|Italian|French|Portuguese|Polish" of the catalogue resource.
/// A Turkish text with "{0}" is a template: "{0}" to "{3}" stand for pieces that are carried over untranslated.
/// "\n" in a field is a line break, for a text whose lines make no sense translated one by one.
class TranslationCatalog {
public:
    /// A faulty or repeated row is logged and ends the reading; the rows before it stay.
    explicit TranslationCatalog(std::string_view text);

    /// `language` is an index of `GameLocalization::Codes`. None without a row that serves.
    std::optional<std::string> Find(std::string_view source, int language);

private:
    using Row = std::array<std::string, 8>;

    struct Template {
        /// The texts before, between and after the placeholders.
        std::vector<std::string> literals;
        Row row;
        bool faultLogged = false;
    };

    bool AddRow(std::string_view line);

    std::unordered_map<std::string, Row> rows;
    std::vector<Template> templates;
};

}
