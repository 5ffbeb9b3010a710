/*
 * Translates texts on their way to the immediate-mode GUI. `Label` and `Button` translate first
 * and then let `Fit` choose the font size, since a translation can be wider than its source;
 * `Toggle` and `Box` only translate. `LeastWidth` goes the other way, from a text to the width it
 * needs.
 */
#include "ui/shell/LocalizedGUI.h"

#include "ui/shell/GameLocalization.h"

namespace Galeborne::UI {

void LocalizedGUI::Label(const Rect& rect, std::string_view text, const GuiStyle& style, std::string_view tooltip) {
    if (!Gui::IsPainting()) return;
    const std::string translated = GameLocalization::Translate(text);
    Gui::Label(rect, translated, Fit(rect, translated, style));
    Tooltip(rect, tooltip);
}

bool LocalizedGUI::Button(const Rect& rect, std::string_view text, const GuiStyle& style, std::string_view tooltip) {
    // Other events need only the hit test, so translating and measuring are left to the painting
    // pass.
    if (!Gui::IsPainting()) return Gui::InvisibleButton(rect);
    Tooltip(rect, tooltip);
    const std::string translated = GameLocalization::Translate(text);
    return Gui::Button(rect, translated, Fit(rect, translated, style));
}

bool LocalizedGUI::InvisibleButton(const Rect& rect, std::string_view tooltip) {
    Tooltip(rect, tooltip);
    return Gui::InvisibleButton(rect);
}

bool LocalizedGUI::Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style) {
    return Gui::Toggle(rect, value, GameLocalization::Translate(text), style);
}

void LocalizedGUI::Box(const Rect& rect, std::string_view text) {
    Gui::Box(rect, GameLocalization::Translate(text));
}

void LocalizedGUI::Tooltip(const Rect& rect, std::string_view text) {
    if (!text.empty() && Gui::IsPainting()) Gui::Tooltip(rect, GameLocalization::Translate(text));
}

GuiStyle LocalizedGUI::Fit(const Rect& rect, std::string_view text, const GuiStyle& asked) {
    const GuiStyle style = Gui::Legible(asked);
    if (text.empty() || rect.width <= 0) return style;
    const float whole = Gui::Measure(text, style).x;
    if (whole <= rect.width) return style;
    // A text that wraps needs room only for its longest word, which would otherwise be broken in two.
    const float needed = style.wrap ? Gui::MeasureWidestWord(text, style) : whole;
    if (needed <= rect.width) return style;
    // The padding does not shrink with the font.
    const float padding = style.padding.left + style.padding.right;
    // With width 100, padding 10, size 20 and a needed width of 190, this gives 90 * 20 / 180 =
    // 10. The limits below stop at `SmallestSize`, yet do not enlarge a style that is already
    // smaller.
    const int size = Math::FloorToInt((rect.width - padding) * float(style.size) / (needed - padding));
    return style.Sized(std::min(style.size, std::max(SmallestSize, size)));
}

float LocalizedGUI::LeastWidth(std::string_view text, const GuiStyle& asked) {
    // Size 0 asks `Gui::Legible` for the layout's smallest text; if it stays 0, there is none.
    if (Gui::Legible(asked.Sized(0)).size == 0) return 0;
    const std::string translated = GameLocalization::Translate(text);
    const GuiStyle style = Gui::Legible(asked);
    const float needed = style.wrap ? Gui::MeasureWidestWord(translated, style) : Gui::Measure(translated, style).x;
    // As `Fit` shrinks it: in proportion to the size, apart from the padding. Half a size and whole units more keep
    // it from rounding down.
    const float padding = style.padding.left + style.padding.right;
    const float least = float(Gui::Legible(asked.Sized(SmallestSize)).size) + 0.5f;
    // The example of `Fit` with a least size of 9: 10 + 180 * 9.5 / 20 = 95.5, so 96, at which
    // `Fit` arrives at 9.
    return std::ceil(std::min(needed, padding + (needed - padding) * least / float(style.size)));
}

}
