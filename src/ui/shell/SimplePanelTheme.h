#pragma once

#include "engine/gui/Gui.h"

#include <optional>

namespace Galeborne::UI {

/// The palette and the drawing primitives that the game's panels share.
class SimplePanelTheme {
public:
    static constexpr Color Background{0.055f, 0.075f, 0.087f, 1};
    static constexpr Color Surface{0.09f, 0.115f, 0.13f, 1};
    static constexpr Color Hover{0.14f, 0.17f, 0.19f, 1};
    static constexpr Color Selected{0.2f, 0.18f, 0.13f, 1};
    static constexpr Color Stroke{0.34f, 0.36f, 0.35f, 1};
    static constexpr Color Gold{0.96f, 0.74f, 0.39f, 1};
    static constexpr Color Ivory{0.96f, 0.91f, 0.8f, 1};
    static constexpr Color Muted{0.73f, 0.77f, 0.76f, 1};
    static constexpr float FitMargin = 24;

    static void Fill(const Rect& rect, Color color) { Gui::Fill(rect, color); }
    static void Outline(const Rect& rect, Color color, float thickness = 1) { Gui::Outline(rect, color, thickness); }
    /// The top `titleHeight` units are of wood, for the window to write its title on.
    static void Frame(const Rect& rect, float titleHeight = 0);
    static void Plate(const Rect& rect, bool selected = false, bool over = false);
    static bool Button(const Rect& rect, std::string_view text, bool selected = false, int size = 14);
    /// Translated and shrunk to fit, unless `raw`. Ivory without a colour.
    static void Text(const Rect& rect, std::string_view text, int size, bool bold = false,
                     std::optional<Color> color = std::nullopt, Align align = Align::Left, bool raw = false);
    /// A window's name, in the same letters on every window.
    static void Title(const Rect& rect, std::string_view title) { Text(rect, title, 28, true); }
    /// The frame too.
    static void Header(const Rect& rect, std::string_view title, std::string_view subtitle);

    /// Where a panel of the design size lies, centred in the area and shrunk when that is too small.
    static Rect Fit(float width, float height, float designWidth, float designHeight, float margin = FitMargin);

    static constexpr GuiStyle LabelStyle(int size, bool bold = false, Align align = Align::Left) {
        return Skin::None.Sized(size).Bold(bold).Aligned(align).Clipped().Colored(Ivory);
    }
    static GuiStyle ButtonStyle(int size);
};

/// The short name that windows use.
using Theme = SimplePanelTheme;

}
