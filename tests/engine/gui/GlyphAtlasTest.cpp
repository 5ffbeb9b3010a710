#include "engine/gui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace Galeborne {
namespace {

/// Every character is a square as many pixels wide as its size, so that a few fill a page.
struct SquareFont : Font {
    SquareFont() : Font("squares") {}
    float Ascent() const override { return 1; }
    float LineHeight() const override { return 1; }
    float Advance(char32_t, bool) const override { return 1; }
    GlyphBitmap Rasterise(char32_t, bool, float pixelSize, float) const override {
        const int side = int(pixelSize);
        return {side, side, 0, side, std::vector<uint8_t>(size_t(side) * size_t(side), 255)};
    }
};

TEST(GlyphAtlas, AGlyphIsPackedOnceForEachVariantAndAgainOnlyOnceTheAtlasIsFull) {
    const SquareFont font;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    // Kept, so that its page stays alive and a later page cannot take its place.
    const GlyphAtlas::Glyph first = atlas.Find(font, U'a', false, 300);
    ASSERT_TRUE(first.page);
    const auto same = [&](const GlyphAtlas::Glyph& glyph) { return glyph.page == first.page && glyph.uv == first.uv; };
    EXPECT_TRUE(same(atlas.Find(font, U'a', false, 300)));
    const GlyphAtlas::Glyph variants[] = {atlas.Find(font, U'b', false, 300), atlas.Find(font, U'a', true, 300),
                                          atlas.Find(font, U'a', false, 301), atlas.Find(font, U'a', false, 300, 1)};
    for (const GlyphAtlas::Glyph& variant : variants) EXPECT_FALSE(same(variant));
    EXPECT_TRUE(same(atlas.Find(font, U'a', false, 300)));

    // Nine squares fill a page, and six pages the atlas, which then starts again.
    for (char32_t character = U'c'; character < U'c' + 60; ++character) atlas.Find(font, character, false, 300);
    const GlyphAtlas::Glyph again = atlas.Find(font, U'a', false, 300);
    EXPECT_TRUE(again.page && again.page != first.page);
    EXPECT_EQ(atlas.Find(font, U'a', false, 300).page, again.page);
}

}
}
