/*
 * Feeds small tables to the joiner and checks which rows it refuses, and what the game's own
 * lookup finds in the joined result.
 */
#include "asset_builder/catalog/CatalogJoiner.h"

#include "ui/shell/TranslationCatalog.h"

#include <gtest/gtest.h>

namespace Galeborne::AssetBuilder {
namespace {

// Puts the same translation into each column: with two of them, `a` and `b` give `a`, tab, `b`,
// tab, `b` and a line end.
std::string Row(std::string turkish, std::string_view translation, int translations = 7) {
    for (int i = 0; i < translations; ++i) turkish.append("\t").append(translation);
    return turkish + "\n";
}

TEST(CatalogJoiner, RefusesRowsThatWouldFailInTheGame) {
    // Each table has a single fault, so exactly one error is expected; the last gives one text two
    // different translations.
    for (const std::string& table :
         {Row("a", "b", 6), Row("a", " "), Row("a", "b|c"), Row(" a", "b"), Row("{0} a", "b"),
          Row("{1} {0}", "{0} {1}"), Row("{0}", "{0} {"), Row("a", "b") + Row("a", "c")}) {
        CatalogJoiner joiner;
        joiner.Add("table", table);
        EXPECT_EQ(joiner.Errors().size(), 1U) << table;
    }
}

TEST(CatalogJoiner, WritesEachTextOnceAndLetsTheMoreSpecificTemplateWin) {
    CatalogJoiner joiner;
    joiner.Add("one", "# heading\n" + Row("{0} altın", "{0} gold") + Row("Top", "Cannon"));
    joiner.Add("two", Row("Top", "Cannon") + Row("Ödül: {0} altın", "Reward: {0} gold"));
    EXPECT_TRUE(joiner.Errors().empty());
    UI::TranslationCatalog catalog(joiner.Catalog());
    EXPECT_EQ(catalog.Find("Ödül: 5 altın", 0), "Reward: 5 gold");
    // Of the four rows, `Top` comes twice with the same translation, which leaves three lines. The
    // heading leaves none.
    EXPECT_EQ(std::ranges::count(joiner.Catalog(), '\n'), 3);
}

}
}
