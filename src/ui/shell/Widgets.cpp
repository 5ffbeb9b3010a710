/*
 * Draws the small parts that windows share: boxes, bars, labels that shrink to fit, labels set in
 * a circle, and lists that draw just the rows in view. FittedLabel translates its text and passes
 * it to FittedName, which takes it as it stands. Round labels work in two steps: FitRoundLabel
 * measures and returns a layout, which DrawRoundLabel paints. Pager works out page numbers.
 */
#include "ui/shell/Widgets.h"

#include "engine/gui/GuiGradient.h"
#include "engine/gui/GuiScrollView.h"
#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {
namespace {

constexpr Color BarShade{0.66f, 0.66f, 0.66f, 1};

/// The width of the circle at the band's edge that lies further from its centre; 0 outside it.
float ChordAt(const Rect& circle, float top, float height) {
    const float radius = circle.width / 2;
    // The edge further from the centre has the shorter chord, so text of that width stays inside
    // along its full height. With radius 50 and a band from 20 to 30 below the centre, the width
    // is 2 * sqrt(2500 - 900) = 80.
    const float far = std::max(std::abs(top - circle.Center().y), std::abs(top + height - circle.Center().y));
    return far < radius ? 2 * std::sqrt(radius * radius - far * far) : 0;
}

Rect LineIn(const Rect& circle, float top, float height) {
    const float width = ChordAt(circle, top, height);
    return {circle.Center().x - width / 2, top, width, height};
}

}

void Widgets::Panel(const Rect& rect, Color fill, Color border, float thickness) {
    Gui::Fill(rect, fill);
    // A fill with more red than blue gets warm light, any other the cool daylight.
    Trim::Sheen(rect, fill.r > fill.b ? Trim::Brass : Trim::Daylight);
    Gui::Outline(rect, border, thickness);
}

void Widgets::Well(const Rect& rect, Color fill, Color border, float thickness) {
    Gui::Fill(rect, fill);
    // Dark at the top where Panel is light, which makes the box look sunken.
    GuiGradient(rect.Sub(0, 0, rect.width, std::min(rect.height, 8.0f)), Colors::Black.WithAlpha(0.45f), Colors::Clear);
    Gui::Outline(rect, border, thickness);
}

void Widgets::ProgressBar(const Rect& rect, float fraction, Color track, Color fill) {
    Gui::Fill(rect, track);
    GuiGradient(rect.Sub(0, 0, rect.width * Math::Clamp01(fraction), rect.height), fill, fill * BarShade);
}

void Widgets::ShipBar(const Rect& rect, float fraction, Color fill) {
    // The edge lies outside the rectangle, so the bar keeps its full size.
    Gui::Outline(rect.Inset(-1), Colors::Black.WithAlpha(0.75f));
    ProgressBar(rect, fraction, Colors::Black, fill);
}

void Widgets::NameBacking(const Rect& line) {
    Gui::Fill(line.Inset(-5, 2), {0.02f, 0.05f, 0.08f, 0.62f}, 4);
}

// White or gold letters are lost on sand, on foam and among the sea's glints.
void Widgets::NoticePlate(const Rect& text, float margin) {
    Gui::Fill(text.Inset(-2 * margin, -margin), {0, 0.03f, 0.05f, 0.62f}, margin);
}

void Widgets::FittedLabel(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize) {
    // Checked here as well as in FittedName, to spare the translation in passes that paint
    // nothing.
    if (Gui::IsPainting()) FittedName(rect, GameLocalization::Translate(text), style, smallestSize);
}

void Widgets::FittedName(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize) {
    if (!Gui::IsPainting()) return;
    GuiStyle fitted = Gui::Legible(style);
    const auto overflows = [&] {
        if (!style.wrap) return Gui::Measure(text, fitted).x > rect.width;
        // Wrapping cannot help a single word that is wider than the rectangle, so the widest word
        // is measured too.
        return Gui::MeasureHeight(text, fitted, rect.width) > rect.height ||
               Gui::MeasureWidestWord(text, fitted) > rect.width;
    };
    while (fitted.size > smallestSize && overflows()) --fitted.size;
    Gui::Label(rect, text, fitted);
}

// Tries one line at every size before it tries two, so a small single line is preferred to two
// larger ones.
Widgets::RoundLabel Widgets::FitRoundLabel(const Rect& circle, float top, std::string_view text, const GuiStyle& style,
                                           int smallestSize) {
    GuiStyle fitted = style.Wrapped(false);
    for (; fitted.size >= smallestSize; --fitted.size) {
        const Vec2 size = Gui::Measure(text, fitted);
        // The chord is worked out anew for each size, because a lower line may have more room in
        // the circle.
        if (const Rect line = LineIn(circle, top, size.y); size.x <= line.width)
            return {fitted, {{line, std::string(text)}}};
    }

    // Two lines of about the same length; a lone mark such as "·" stays at the end of the upper one.
    const std::vector<std::string> words = Text::Split(text, ' ', Text::EmptyPieces::Drop);
    const auto join = [&](size_t from, size_t to) {
        std::string line;
        for (size_t i = from; i < to; ++i) line += (i > from ? " " : "") + words[i];
        return line;
    };
    // Starts again from the full size. A single word cannot be split and goes straight to the last
    // resort.
    for (fitted.size = style.size; fitted.size >= smallestSize && words.size() > 1; --fitted.size) {
        const float height = Gui::Measure(text, fitted).y;
        // Half a line higher, so that the pair is centred where the single line would be: with top
        // 40 and height 20, the lines cover 30 to 70 around 50, as 40 to 60 does.
        const Rect first = LineIn(circle, top - height / 2, height);
        const Rect second = LineIn(circle, first.Bottom(), height);
        std::optional<RoundLabel> best;
        float bestWidth = 0;
        for (size_t split = 1; split < words.size(); ++split) {
            // "Liman · Kale" is therefore split before "Kale" and not before the dot.
            if (std::ranges::none_of(Text::Decode(words[split]), Text::IsLetterOrDigit)) continue;
            std::string upper = join(0, split), lower = join(split, words.size());
            const float upperWidth = Gui::Measure(upper, fitted).x, lowerWidth = Gui::Measure(lower, fitted).x;
            const float longer = std::max(upperWidth, lowerWidth);
            // Both lines must fit their own chords. Among the splits that do, the one with the
            // shortest longer line wins, and a tie keeps the earlier split.
            if (upperWidth > first.width || lowerWidth > second.width || (best && longer >= bestWidth)) continue;
            best = RoundLabel{fitted, {{first, std::move(upper)}, {second, std::move(lower)}}};
            bestWidth = longer;
        }
        if (best) return *best;
    }

    // No layout fitted: the whole text goes on one line at the smallest size, though it may be
    // wider than its chord.
    fitted.size = smallestSize;
    const float height = Gui::Measure(text, fitted).y;
    const Rect line = LineIn(circle, top, height);
    return {fitted, {{line, std::string(text)}}, false};
}

float Widgets::DrawRoundLabel(const RoundLabel& label) {
    for (const auto& [rect, line] : label.lines) Gui::Label(rect, line, label.style.Aligned(Align::Center));
    return label.Top();
}

void Widgets::ScrollList(const Rect& view, Vec2& scroll, int rowCount, float rowPitch,
                         const std::function<void(int, float)>& drawRow, bool alwaysShowBar) {
    const GuiScrollView scrollView(view, scroll, {view.width, float(rowCount) * rowPitch}, alwaysShowBar);
    // Rows partly in view are drawn too. With a pitch of 40, a view of 200 and a scroll of 90,
    // rows 2 to 7 are drawn. The pitch must be above zero.
    const int end = std::min(rowCount, Math::CeilToInt((scroll.y + view.height) / rowPitch));
    for (int row = Math::FloorToInt(scroll.y / rowPitch); row < end; ++row) drawRow(row, float(row) * rowPitch);
}

int Pager::PageCount() const {
    // Divided as double, since whole numbers would lose the last, partly filled page: 21 entries
    // at 10 a page need 3. An empty list still has one page.
    return std::max(1, Math::CeilToInt(double(total) / pageSize));
}
int Pager::FirstShown(int buttons) const {
    // Keeps the current page in the middle where it can. With 10 pages and 5 buttons, page 4 shows
    // 2 to 6, and page 9 shows 5 to 9. With fewer pages than buttons the result is 0.
    return std::max(0, std::min(page - buttons / 2, PageCount() - buttons));
}

}
