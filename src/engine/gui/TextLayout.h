#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/Font.h"
#include "engine/gui/GuiStyle.h"

#include <optional>

namespace Galeborne {

/// A text broken into lines, in the units of its style. Without rich text there is one glyph for each code point.
class TextLayout {
public:
    struct Glyph {
        char32_t character = 0;
        /// From the start of its line.
        float x = 0;
        float advance = 0;
        /// From a rich-text tag.
        std::optional<Color> color;
    };

    struct Line {
        size_t begin = 0;
        /// Past the blank or line feed at which the line broke.
        size_t end = 0;
        float width = 0;
    };

    /// `maxWidth` matters only to a style that wraps or has an ellipsis.
    TextLayout(std::u32string_view text, const GuiStyle& style, float maxWidth = Math::Infinity);

    const Font& Face() const { return font; }
    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    /// Never empty.
    const std::vector<Line>& Lines() const { return lines; }
    float LineHeight() const { return lineHeight; }
    /// A word too long for its line was broken where it overflowed.
    bool BreaksAWord() const { return brokenWord; }
    Vec2 Size() const;

    /// The top left of a line when the text is aligned in the box.
    Vec2 LineOrigin(size_t line, const Rect& box) const;
    /// The top of the caret that stands before that glyph, and the caret nearest to a point.
    Vec2 CaretPosition(size_t index, const Rect& box) const;
    size_t CaretAt(Vec2 point, const Rect& box) const;

private:
    void Shape(std::u32string_view text, const GuiStyle& style);
    void Shorten(const GuiStyle& style, float maxWidth);
    void Break(float maxWidth);
    void AddLine(size_t begin, size_t end);

    const Font& font;
    Align align;
    float lineHeight;
    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    bool brokenWord = false;
};

}
