#pragma once

#include "engine/gui/Gui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Galeborne::UI {

/// The pieces that many windows are made of.
class Widgets {
public:
    /// A raised fill with a border inside its edge.
    static void Panel(const Rect& rect, Color fill, Color border, float thickness = 1);
    /// The same, sunk: for inputs and lists.
    static void Well(const Rect& rect, Color fill, Color border, float thickness = 1);
    /// Grown about its centre to a size that a finger can hit, in a space that is drawn at `scale`.
    static Rect MinimumHitRect(const Rect& rect, float scale = 1) {
        return Rect::Centered(rect.Center(), std::max(rect.width, 44 / scale), std::max(rect.height, 44 / scale));
    }
    /// `fraction` is clamped to 0..1.
    static void ProgressBar(const Rect& rect, float fraction, Color track, Color fill);
    /// The bar under a ship, rimmed so that it stands out from the sea.
    static void ShipBar(const Rect& rect, float fraction, Color fill);
    /// Goes behind a line of text over the world, which would be lost on a pale deck, on sand or on foam.
    static void NameBacking(const Rect& line);
    /// The dark plate of a notice over the game, `margin` wide above and below the text and twice that beside it.
    static void NoticePlate(const Rect& text, float margin = 8);

    /// Translated, raised to the layout's smallest text, then set one size smaller until it fits: its width, or when
    /// the style wraps, its height and its longest word.
    static void FittedLabel(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize = 9);
    /// The same without translation, for names and for what players wrote.
    static void FittedName(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize = 9);

    /// Where a label goes inside a round button, from `top` down.
    struct RoundLabel {
        GuiStyle style;
        /// One or two, each inside the circle at its height.
        std::vector<std::pair<Rect, std::string>> lines;

        [[nodiscard]] float Top() const { return lines.empty() ? 0 : lines.front().first.y; }
        /// Whether it fits at all; when it does not, it is on one line at the smallest size.
        bool fits = true;
    };
    /// An already translated text on one line inside the circle that `circle` bounds, one size smaller at a time; one
    /// that is too wide even at the smallest size takes two lines, which begin half a line higher.
    [[nodiscard]] static RoundLabel FitRoundLabel(const Rect& circle, float top, std::string_view text,
                                                  const GuiStyle& style, int smallestSize = 9);
    /// Draws it; gives the top of its first line.
    static float DrawRoundLabel(const RoundLabel& label);

    /// A scroll view of equal rows; `drawRow` gets each visible row's index and its top in the content.
    static void ScrollList(const Rect& view, Vec2& scroll, int rowCount, float rowPitch,
                           const std::function<void(int index, float y)>& drawRow, bool alwaysShowBar = false);
};

/// The arithmetic of a paged list; pages count from 0.
struct Pager {
    int page = 0;
    int64_t total = 0;
    int pageSize = 20;

    /// At least 1.
    int PageCount() const;
    bool HasPrevious() const { return page > 0; }
    bool HasNext() const { return page + 1 < PageCount(); }
    /// The first of `buttons` numbered pages around the current one.
    int FirstShown(int buttons) const;
};

}
