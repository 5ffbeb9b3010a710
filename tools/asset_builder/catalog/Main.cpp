#include "asset_builder/catalog/CatalogJoiner.h"
#include "engine/io/Files.h"

#include <algorithm>
#include <iostream>

using namespace Galeborne;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: build-catalog <assets folder> <resources folder>\n";
        return 2;
    }
    std::vector<Files::Path> tables = Files::ListOldestFirst(Files::Path(argv[1]) / "Localization", "", ".tsv");
    std::ranges::sort(tables);

    AssetBuilder::CatalogJoiner joiner;
    for (const Files::Path& table : tables) joiner.Add(table.filename().string(), Files::Read(table).value());
    for (const std::string& error : joiner.Errors()) std::cerr << error << '\n';
    if (!joiner.Errors().empty()) return 1;
    Files::WriteAtomically(Files::Path(argv[2]) / "Localization/UiCatalog.txt", joiner.Catalog());
}
