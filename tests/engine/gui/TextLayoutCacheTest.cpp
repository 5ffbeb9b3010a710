/*
 * Checks that TextLayoutCache returns the layout that a fresh TextLayout would give, and that it
 * makes one only when needed. A font that counts its measurements reveals when a layout is really
 * made, and a textual description makes two layouts comparable.
 */
#include "engine/gui/TextLayoutCache.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

/// Counts the characters that it measures, which is what making a layout costs.
class CountingFont final : public Font {
public:
    explicit CountingFont(std::string name = "counting") : Font(std::move(name)) {}

    float Ascent() const override { return 0.8f; }
    float LineHeight() const override { return 1.2f; }
    float Advance(char32_t, bool bold) const override {
        ++measured;
        // Bold is wider, so a layout wrongly shared between the two weights shows in its line
        // widths.
        return bold ? 0.75f : 0.5f;
    }
    GlyphBitmap Rasterise(char32_t, bool, float, float) const override { return {}; }

    // Advance is const, so its counter has to be mutable.
    mutable int measured = 0;
};

// Gathers what the tested styles can change. Alignment shows only in the origin of the first line,
// and the two fonts, which measure alike, differ only by name.
std::string Describe(const TextLayout& layout) {
    std::string lines;
    for (const TextLayout::Line& line : layout.Lines())
        lines += fmt::format("{}-{}:{} ", line.begin, line.end, line.width);
    const Vec2 origin = layout.LineOrigin(0, {0, 0, 100, 100});
    return fmt::format("{} glyphs, {}at {},{} in {}", layout.Glyphs().size(), lines, origin.x, origin.y,
                       layout.Face().Name());
}

TEST(TextLayoutCache, EachStyleOfATextHasALayoutOfItsOwn) {
    CountingFont font, other("other");
    const GuiStyle plain = Skin::None.InFont(&font).Sized(10);
    constexpr std::string_view Marked = "ab cd <color=#ff0000>ef</color>";
    // The cache takes UTF-8 and the layout takes decoded characters, so both constants must hold
    // the same text.
    constexpr std::u32string_view Decoded = U"ab cd <color=#ff0000>ef</color>";
    const std::pair<const char*, GuiStyle> styles[] = {
        {"plain", plain},
        {"size", plain.Sized(12)},
        {"bold", plain.Bold()},
        {"alignment", plain.Aligned(Align::Center)},
        {"wrapping", plain.Wrapped()},
        {"shortening", plain.Ellipsised()},
        {"markup", plain.Rich()},
        {"font", plain.InFont(&other)},
    };
    TextLayoutCache cache;
    // Each is asked for twice, so that a style that shares another's layout would be seen in either order.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, style] : styles) {
            SCOPED_TRACE(name);
            EXPECT_EQ(Describe(cache.Get(Marked, style, 40)), Describe(TextLayout(Decoded, style, 40)));
        }
    }
    // The style is the same but the width is not: at 5 units a character, 25 holds five and 40
    // holds eight, so wrapped text needs a layout for each width.
    EXPECT_EQ(Describe(cache.Get(Marked, plain.Wrapped(), 25)), Describe(TextLayout(Decoded, plain.Wrapped(), 25)));
}

TEST(TextLayoutCache, ALayoutIsMadeOnceAndKeptWhileEachFrameAsksForIt) {
    CountingFont font;
    const GuiStyle style = Skin::None.InFont(&font);
    TextLayoutCache cache;
    // Tells whether a call made a layout, by whether the font had to measure anything.
    const auto made = [&](std::string_view text, float width = Math::Infinity) {
        const int before = font.measured;
        cache.Get(text, style, width);
        return font.measured > before;
    };

    EXPECT_TRUE(made("Rauf"));
    EXPECT_FALSE(made("Rauf"));
    EXPECT_FALSE(made("Rauf", 12)) << "the width of a text that neither wraps nor shortens does not matter";
    EXPECT_TRUE(made("Raufa"));
    // Being asked for in each frame keeps "Rauf" through two frame ends. The two in a row further
    // down have no request between them and drop it. "Raufa" was last asked for before the first
    // of them.
    cache.NextFrame();
    EXPECT_FALSE(made("Rauf"));
    cache.NextFrame();
    EXPECT_FALSE(made("Rauf"));
    cache.NextFrame();
    cache.NextFrame();
    EXPECT_TRUE(made("Rauf")) << "a frame that did not ask for it";
    EXPECT_TRUE(made("Raufa"));
}

}
}
