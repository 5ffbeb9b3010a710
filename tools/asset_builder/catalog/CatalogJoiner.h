#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Galeborne::AssetBuilder {

/// Joins the translation tables into the one catalogue that the game loads. A table's row has eight tab-separated
/// fields: Turkish, English, Spanish, German, Italian, French, Portuguese and Polish.
class CatalogJoiner {
public:
    void Add(std::string_view tableName, std::string_view table);

    /// One line for each refused row.
    const std::vector<std::string>& Errors() const { return errors; }
    /// Each Turkish text once. The first template that matches wins in the game, so the most specific come first.
    std::string Catalog() const;

private:
    struct Row {
        std::vector<std::string> fields;
        std::string origin;
    };

    std::vector<Row> rows;
    std::unordered_map<std::string, size_t> rowOfText;
    std::vector<std::string> errors;
};

}
