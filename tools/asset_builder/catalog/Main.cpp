/*
 * Joins the localization tables of the assets folder into the game's catalogue.
 */
#include "asset_builder/Generator.h"
#include "asset_builder/catalog/CatalogJoiner.h"
#include "engine/text/Text.h"

#include <algorithm>

using namespace Galeborne;

int main(int argc, char** argv) {
    return AssetBuilder::RunGenerator(argc, argv, [](const Files::Path& assets, const Files::Path& resources) {
        std::vector<Files::Path> tables = Files::ListOldestFirst(assets / "Localization", "", ".tsv");
        // Sorting by path keeps the result independent of the files' ages.
        std::ranges::sort(tables);

        AssetBuilder::CatalogJoiner joiner;
        for (const Files::Path& table : tables) joiner.Add(table.filename().string(), Files::Read(table).value());
        // Faults from all tables are reported together, and the catalogue is not written.
        if (!joiner.Errors().empty()) throw std::runtime_error(Text::Join(joiner.Errors(), "\n"));
        Files::WriteAtomically(resources / "Localization/UiCatalog.txt", joiner.Catalog());
    });
}
