/*
 * Checks text helpers against literal results: number formatting, lengths, case, broken UTF-8,
 * parsing and encodings. The inputs sit where a plain byte-wise or locale-blind routine would give
 * another answer.
 */
#include "engine/text/Text.h"
#include "engine/text/Encoding.h"

#include <gtest/gtest.h>

namespace Galeborne {
namespace {

TEST(Text, NumbersAreTurkishAndRoundHalvesAwayFromZero) {
    const std::tuple<double, std::string_view, std::string_view> cases[] = {
        {1234567, "N0", "1.234.567"}, {-999.5, "N0", "-1.000"}, {2.5, "0", "3"},
        {0.25, "F1", "0,3"},          {3, "0.#", "3"},          {2.96, "0.#", "3"},
        {1.005, "0.00", "1,01"},      {7, "00", "07"},          {-0.04, "F1", "0,0"},
        {1.5, "F3", "1,500"}};
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(Text::Number(value, pattern), text) << value;
    // This value has no positive counterpart in 64 bits, so it cannot simply be negated first.
    EXPECT_EQ(Text::Amount(INT64_MIN), "-9.223.372.036.854.775.808");
    // Widened to double, 0.35f is about 0.34999999 and would round to 0.3.
    EXPECT_EQ(Text::Number(0.35f, "F1", Text::Culture::Invariant), "0.4");
}

TEST(Text, LimitsCountUtf16UnitsAndNeverSplitACharacter) {
    EXPECT_EQ(Text::Length("aş😀"), 4);
    // The emoji takes two units, and only one is left after "aş", so it is dropped whole.
    EXPECT_EQ(Text::Truncate("aş😀b", 3), "aş");
    EXPECT_EQ(Text::Graphemes("e\u0301ğ").size(), 2u);
    EXPECT_EQ(Text::Trim("\u00a0 a b\u2003\n"), "a b");
}

TEST(Text, CaseBlindComparisonIsNeitherTurkishNorAsciiOnly) {
    EXPECT_TRUE(Text::EqualsIgnoreCase("Şahin", "şAHIN"));
    // Turkish rules would pair these two letters, as the conversions below do.
    EXPECT_FALSE(Text::EqualsIgnoreCase("ı", "I"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("i", "İ"));
    EXPECT_EQ(Text::ToUpperTurkish("ışık izi"), "IŞIK İZİ");
    EXPECT_EQ(Text::ToLowerTurkish("IŞIK İZİ"), "ışık izi");
}

TEST(Text, BrokenSequencesReadAsReplacementCharacters) {
    const std::string broken = "a\xc3\xff\xf0\x9f";
    EXPECT_FALSE(Text::IsValidUtf8(broken));
    // The lone lead byte, the 0xff and the cut-off pair at the end each become one replacement
    // character.
    EXPECT_EQ(Text::ToUpper(broken), "A\ufffd\ufffd\ufffd");
    EXPECT_EQ(Text::Graphemes(broken).size(), 4u);
}

// Plain ASCII is passed a word at a time: a broken byte is found wherever it stands in a long text, and a whole
// character anywhere is no fault.
TEST(Text, ABrokenByteIsFoundWhereverItStands) {
    for (size_t place = 0; place < 24; ++place) {
        std::string text(24, 'a');
        EXPECT_TRUE(Text::IsValidUtf8(text.replace(place, 1, "ş"))) << place;
        // Replaces both bytes of the "ş" by its lead byte alone, which brings the text back to 24
        // bytes.
        EXPECT_FALSE(Text::IsValidUtf8(text.replace(place, 2, "\xc5"))) << place;
    }
}

TEST(Text, OnlyAWholeNumberParses) {
    EXPECT_EQ(Text::ParseInt(" +42 "), 42);
    // 2147483648 is one above the largest 32-bit int.
    for (const auto* text : {"", "4 2", "+-1", "2147483648", "1.0"}) EXPECT_FALSE(Text::ParseInt(text)) << text;
    EXPECT_FALSE(Text::ParseDouble("inf"));
}

TEST(Encoding, MatchesKnownValues) {
    EXPECT_TRUE(Encoding::ToHex(Encoding::Sha256("abc")).starts_with("ba7816bf8f01cfea"));
    EXPECT_EQ(Encoding::ToBase64("sea!"), "c2VhIQ==");
    EXPECT_EQ(Encoding::FromBase64("c2VhIQ=="), "sea!");
    EXPECT_EQ(Encoding::EscapeUrl("ş/a b&"), "%C5%9F%2Fa%20b%26");
    // An escape that is malformed or cut short stays as it is.
    EXPECT_EQ(Encoding::UnescapeUrl("%C5%9F%zz%"), "ş%zz%");
}

}
}
