/*
 * Turns a text into measured glyphs, splits them into lines, and converts between caret indices
 * and points in a box. The constructor shapes, then shortens, then breaks, since each step works
 * on the glyphs the one before it left. Indices count glyphs, so they part from positions in the
 * source once colour tags are taken out or an ellipsis is put in.
 */
#include "engine/gui/TextLayout.h"

#include "engine/text/Encoding.h"
#include "engine/text/Text.h"

#include <algorithm>

namespace Galeborne {
namespace {

constexpr std::u32string_view ColorOpening = U"<color=#";
constexpr std::u32string_view ColorClosing = U"</color>";
/// A text that was measured must fit the same width again, whatever the rounding in between.
constexpr float Slack = 0.01f;

/// Takes a colour tag off the front of the text, if one stands there.
bool TakeTag(std::u32string_view& text, std::vector<Color>& open) {
    // A closing tag with no open colour stays in the text as ordinary characters. Taking the last
    // colour off brings back the one around it.
    if (text.starts_with(ColorClosing) && !open.empty()) {
        open.pop_back();
        text.remove_prefix(ColorClosing.size());
        return true;
    }
    constexpr size_t Digits = 6;
    // The opening has 8 characters, so a whole tag has 8 + 6 + 1 = 15. The size must be tested
    // before the last one is read.
    const size_t length = ColorOpening.size() + Digits + 1;
    if (!text.starts_with(ColorOpening) || text.size() < length || text[length - 1] != U'>') return false;
    const auto bytes = Encoding::FromHex(Text::Encode(text.substr(ColorOpening.size(), Digits)));
    if (!bytes) return false;
    open.push_back(Color::Bytes(uint8_t((*bytes)[0]), uint8_t((*bytes)[1]), uint8_t((*bytes)[2])));
    text.remove_prefix(length);
    return true;
}

}

// The font is kept by reference and must outlive the layout. It is declared before `lineHeight`,
// which is computed from it.
TextLayout::TextLayout(std::u32string_view text, const GuiStyle& style, float maxWidth)
    : font(style.font ? *style.font : Fonts::Default()),
      align(style.align),
      lineHeight(font.LineHeight() * float(style.size)) {
    Shape(text, style);
    if (style.ellipsis && !style.wrap) Shorten(style, maxWidth + Slack);
    Break(style.wrap ? maxWidth + Slack : Math::Infinity);
}

void TextLayout::Shape(std::u32string_view text, const GuiStyle& style) {
    glyphs.reserve(text.size());
    std::vector<Color> colors;
    while (!text.empty()) {
        if (style.richText && text.front() == U'<' && TakeTag(text, colors)) continue;
        const char32_t character = text.front() == U'\t' ? U' ' : text.front();
        text.remove_prefix(1);
        // Control characters keep a glyph of no width, so indices still match the text and `Break`
        // can find the line feeds.
        const float advance = character < U' ' ? 0 : font.Advance(character, style.bold) * float(style.size);
        glyphs.push_back({character, 0, advance, colors.empty() ? std::nullopt : std::optional(colors.back())});
    }
}

void TextLayout::Shorten(const GuiStyle& style, float maxWidth) {
    float width = 0;
    for (const Glyph& glyph : glyphs) width += glyph.advance;
    if (width <= maxWidth) return;

    const float dots = font.Advance(U'…', style.bold) * float(style.size);
    // With glyphs of 10, dots of 8 and a limit of 50, glyphs go until 40 remain, for 48 in all. If
    // not even the dots fit, they are left standing alone.
    for (; !glyphs.empty() && width + dots > maxWidth; glyphs.pop_back()) width -= glyphs.back().advance;
    glyphs.push_back({U'…', 0, dots, std::nullopt});
}

void TextLayout::Break(float maxWidth) {
    size_t begin = 0;
    size_t afterBlank = 0;
    float width = 0;
    for (size_t i = 0; i < glyphs.size();) {
        const Glyph& glyph = glyphs[i];
        // Blanks may hang over the edge. Asking for `i > begin` gives every line at least one
        // glyph, so the loop moves on however narrow the width.
        const bool overflows = glyph.character != U' ' && width + glyph.advance > maxWidth && i > begin;
        if (glyph.character != U'\n' && !overflows) {
            width += glyph.advance;
            ++i;
            if (glyph.character == U' ') afterBlank = i;
            continue;
        }
        // A word that is longer than the line breaks where it overflows.
        const bool midWord = glyph.character != U'\n' && afterBlank <= begin;
        // With glyphs of 10 and a width of 35, "aa bb" overflows at the first b. The line ends at
        // 3, after the blank, and measuring starts again from there.
        const size_t end = glyph.character == U'\n' ? i + 1 : midWord ? i : afterBlank;
        brokenWord = brokenWord || midWord;
        AddLine(begin, end);
        // Blanks at a wrap do not count towards the width, so aligned lines sit by their visible
        // part. Before a line feed they do count, as the feed is the last glyph.
        for (size_t last = end; last > begin && glyphs[last - 1].character == U' '; --last)
            lines.back().width -= glyphs[last - 1].advance;
        begin = i = end;
        width = 0;
    }
    // Added even for an empty text or after a final line feed. `Size` and the caret methods need
    // at least one line.
    AddLine(begin, glyphs.size());
}

void TextLayout::AddLine(size_t begin, size_t end) {
    float x = 0;
    for (size_t i = begin; i < end; ++i) {
        glyphs[i].x = x;
        x += glyphs[i].advance;
    }
    lines.push_back({begin, end, x});
}

Vec2 TextLayout::Size() const {
    return {std::ranges::max(lines, {}, &Line::width).width, lineHeight * float(lines.size())};
}

Vec2 TextLayout::LineOrigin(size_t line, const Rect& box) const {
    // The alignment is read as a cell in a grid of three columns: 5 is column 2 in row 1, which
    // puts the text at the right and halfway down.
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    const float top = box.y + (box.height - lineHeight * float(lines.size())) * float(row) / 2;
    return {box.x + (box.width - lines[line].width) * float(column) / 2, top + lineHeight * float(line)};
}

Vec2 TextLayout::CaretPosition(size_t index, const Rect& box) const {
    size_t line = 0;
    while (line + 1 < lines.size() && index >= lines[line].end) ++line;
    // An index past the last glyph stands at the end of the last line.
    const float x = index < glyphs.size() ? glyphs[index].x : lines.back().width;
    return LineOrigin(line, box) + Vec2(x, 0);
}

size_t TextLayout::CaretAt(Vec2 point, const Rect& box) const {
    const int row = Math::FloorToInt((point.y - LineOrigin(0, box).y) / lineHeight);
    const auto line = size_t(Math::Clamp(row, 0, int(lines.size()) - 1));
    const float x = point.x - LineOrigin(line, box).x;
    // The end of a line is also the beginning of the next, where `CaretPosition` would draw it.
    // Except on the last line, the caret therefore stops before the final glyph.
    const size_t last = line + 1 == lines.size() ? lines[line].end : lines[line].end - 1;
    size_t index = lines[line].begin;
    while (index < last && x > glyphs[index].x + glyphs[index].advance / 2) ++index;
    return index;
}

}
