#pragma once

#include "engine/gui/Gui.h"

#include <vector>

namespace Galeborne::UI {

/// The login screen's fonts, and its engraved, letter-spaced headings.
class LoginTypography {
public:
    /// A text measured letter by letter.
    struct Run {
        std::vector<std::string> Glyphs;
        std::vector<float> Widths;
        GuiStyle Style;
        float Width = 0;
    };

    /// Null when the resource is missing.
    static const Font* Decorative();
    static const Font* Roman();
    static const Font* Body();
    static const Font* Semibold();

    /// Cached; the result is good until the next call.
    static const Run& Measure(std::string_view text, const GuiStyle& source, int size, float tracking);
    /// Translated, and shrunk to fit.
    static void Heading(const Rect& rect, std::string_view text, const GuiStyle& style, float tracking,
                        bool hover = false);

private:
    static void Pass(const Run& run, Vec2 origin, float height, Color color, float tracking);
};

}
