#pragma once

#include "engine/gui/Gui.h"

namespace Galeborne::UI {

/// The GUI's controls with their texts and tooltips translated. Labels and buttons shrink a text that is too wide, or
/// that wraps and has a word too wide for a line.
class LocalizedGUI {
public:
    static constexpr int SmallestSize = 9;

    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style = Skin::Label,
                      std::string_view tooltip = {});
    static bool Button(const Rect& rect, std::string_view text, const GuiStyle& style = Skin::Button,
                       std::string_view tooltip = {});
    static bool InvisibleButton(const Rect& rect, std::string_view tooltip = {});
    static bool Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style = Skin::Toggle);
    static void Box(const Rect& rect, std::string_view text);
    static void Tooltip(const Rect& rect, std::string_view text);

    /// The style in which an already translated text fits the rectangle's width, from the layout's smallest text up
    /// (`Gui::SetSmallestText`): all of it, or when the style wraps, each of its words.
    static GuiStyle Fit(const Rect& rect, std::string_view text, const GuiStyle& style);
    /// The width that `Fit` needs to set the text no smaller than the layout's smallest text: all of it, or when the
    /// style wraps, its longest word. 0 where the layout has none, and lets a text shrink to fit.
    static float LeastWidth(std::string_view text, const GuiStyle& style);
};

}
