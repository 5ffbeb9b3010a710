/*
 * Checks the geometry of the world: how map ids parse, which regions touch, how positions turn
 * into typed cells, how far a ship sees and where the map window draws its regions. The rules are
 * called directly with plain values, and no engine or scene is needed. The sea is 360 units wide
 * and divided into 60 cells of 6 units on each side.
 */
#include "world/rules/MapCoordinates.h"
#include "world/rules/SightRangeSystem.h"
#include "world/rules/WorldMapLayout.h"
#include "world/rules/WorldMapTopology.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Galeborne;
using namespace Galeborne::World;

TEST(MapId, OnlyRegionsOfTheGridParseAndTheRestNormalize) {
    // Column 3 of a level that has two falls back to column 2, but other bad ids go to 1/1. A
    // leading zero or blank is enough to refuse the text.
    const std::tuple<std::string_view, bool, std::string_view> cases[] = {
        {"2/3", true, "2/3"},   {"9/2", true, "9/2"},  {"7/3", false, "7/2"},
        {"1/4", false, "1/1"},  {"0/1", false, "1/1"}, {"07/3", false, "1/1"},
        {" 2/1", false, "1/1"}, {"", false, "1/1"},    {"bonus:red:7", false, "1/1"},
    };
    for (const auto& [text, valid, normalized] : cases) {
        EXPECT_EQ(WorldMapTopology::IsValid(text), valid) << text;
        EXPECT_EQ(WorldMapTopology::Normalize(text), normalized) << text;
    }
}

TEST(WorldMapTopology, RegionsLieInFiveRowsFromTheSouth) {
    std::string grid;
    // The loops run one step past the grid on each side; those places add nothing to the string.
    for (int row = -1; row <= 5; ++row)
        for (int column = -1; column <= 4; ++column) grid += WorldMapTopology::At(row, column).value_or("");
    EXPECT_EQ(grid, "1/11/21/32/1"
                    "2/22/33/13/2"
                    "4/14/25/15/2"
                    "6/16/27/17/2"
                    "8/18/29/19/2");
}

TEST(WorldMapTopology, OnlyRegionsThatShareAnEdgeAreOneStepApart) {
    // The delta is rows, then columns: 1/3 and 2/1 are neighbours in the lowest row.
    EXPECT_EQ(WorldMapTopology::TryDelta("1/3", "2/1"), (MapDelta{0, 1}));
    EXPECT_EQ(WorldMapTopology::TryDelta("3/2", "2/1"), (MapDelta{-1, 0}));
    // From 2/1 at the end of the lowest row, 2/2 is the next id but starts the row above at the
    // other side, and 3/1 lies diagonally.
    for (const char* destination : {"2/2", "2/1", "3/1", "tutorial:7"})
        EXPECT_FALSE(WorldMapTopology::TryDelta("2/1", destination)) << destination;

    EXPECT_EQ(WorldMapTopology::Neighbour({1, 1}, MapDirection::North), (MapDefinition{2, 2}));
    EXPECT_EQ(WorldMapTopology::Neighbour({9, 2}, MapDirection::West), (MapDefinition{9, 1}));
    EXPECT_FALSE(WorldMapTopology::Neighbour({2, 1}, MapDirection::East));
}

TEST(MapCoordinates, EveryCellReadsBackAsItWasTyped) {
    // Letters run from AA to AZ, then BA to BZ, and cell 60 is CH.
    for (int number = 1; number <= MapCoordinates::GridSize; ++number) {
        const std::string letters = MapCoordinates::ColumnName(number);
        const auto point = MapCoordinates::TryParseDestination(std::to_string(number), letters);
        ASSERT_TRUE(point) << letters;
        EXPECT_EQ(MapCoordinates::CompactFormat(*point), fmt::format("{:02}/{}", number, letters));
    }
    // A cell reads as its centre: the first spans -180 to -174, hence -177. Blanks and small
    // letters are accepted.
    EXPECT_EQ(MapCoordinates::TryParseDestination(" 1", " aa "), Vec3(-177, 0, -177));
    EXPECT_EQ(MapCoordinates::TryParseDestination("60", "60"), Vec3(177, 0, 177));
    // Positions on or past the border are shown as the last cell on that side.
    EXPECT_EQ(MapCoordinates::Format({180, 0, -180.5f}), "X: 60   Y: AA");
}

TEST(MapCoordinates, DestinationsOffTheGridAreRefused) {
    // 61 and CI are one past the end. The escaped bytes are one letter in UTF-8 and must not pass
    // for two.
    const std::pair<const char*, const char*> cases[] = {{"61", "AA"}, {"0", "AA"},       {"1", "CI"}, {"1", "A1"},
                                                         {"1", "AAA"}, {"1", "\xc3\x87"}, {"", "AA"}};
    for (const auto& [x, y] : cases) EXPECT_FALSE(MapCoordinates::TryParseDestination(x, y)) << x << ' ' << y;
}

TEST(SightRange, IncludesItsEdgeAndIgnoresHeight) {
    EXPECT_TRUE(SightRangeSystem::IsWithinSight(Vec3(0), Vec3(55, 90, 0)));
    EXPECT_FALSE(SightRangeSystem::IsWithinSight(Vec3(0), Vec3(55.01f, 0, 0)));
}

TEST(WorldMapLayout, ScrollsOnlyWhenTheRowsOverflow) {
    // 2/1 is the fourth region, so x is 3 * 126. Nine levels fill five rows and the first is drawn
    // lowest, so y is 4 * 64.
    EXPECT_EQ(WorldMapLayout::Cell(2, 1, 9, 4), Rect(378, 256, 126, 64));
    EXPECT_EQ(WorldMapLayout::FocusOffset(1, 9), 0);
    EXPECT_EQ(WorldMapLayout::ScrollFromThumb(400, 9), 0);

    constexpr int ManyLevels = 23;
    EXPECT_EQ(WorldMapLayout::FocusOffset(1, ManyLevels), 384);
    // Thumb and ScrollFromThumb must undo each other, or the list would jump when the thumb is
    // grabbed.
    EXPECT_FLOAT_EQ(WorldMapLayout::ScrollFromThumb(WorldMapLayout::Thumb(100, ManyLevels).y, ManyLevels), 100);
}
