/*
 * Paints the shared look of panels, plates, buttons and text in layers, each call drawing over the
 * one before, with colours from the theme and fittings from Trim. Button lays its sheen, edge and
 * underline over a style that is built at compile time and differs between calls in its size.
 */
#include "ui/shell/SimplePanelTheme.h"

#include "engine/gui/GuiGradient.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {
namespace {

constexpr Color FrameAccent{0.66f, 0.49f, 0.27f, 1};
constexpr Color LitBackground = Color::Hex(0x112230);
constexpr float RailShadow = 5;
constexpr float HeaderHeight = 99;

constexpr GuiStyle ThemedButton = [] {
    using enum ControlState;
    // Unqualified, Hover is the control state here; Theme::Hover is the fill colour. The general
    // fill and letters are set first, and the states that differ are overridden after them.
    GuiStyle style =
        Theme::LabelStyle(14, true, Align::Center).Padded(8, 8, 4, 4).Filled(Theme::Hover).Colored(Theme::Gold);
    style = style.Filled(Normal, Theme::Surface).Colored(Normal, Theme::Ivory);
    for (const ControlState state : {Active, OnNormal, OnActive}) style = style.Filled(state, Theme::Selected);
    return style.Colored(Hover, Colors::White).Colored(OnHover, Colors::White);
}();

void Underline(const Rect& rect) {
    Gui::Fill(rect.Sub(0, rect.height - 2, rect.width, 2), Theme::Gold);
}

}

void SimplePanelTheme::Frame(const Rect& rect, float titleHeight) {
    // Drawn first, so that the panel covers the inner part of the shadow. Grown by 5 and moved by
    // (5, 7), it shows 10 units beyond the right edge and 12 below the bottom.
    Outline(rect.Inset(-RailShadow).Moved(5, 7), Colors::Black.WithAlpha(0.35f), 2 * RailShadow + 7);
    GuiGradient(rect, LitBackground, Background);
    if (titleHeight > 0) Trim::Plank(rect.Sub(0, 0, rect.width, titleHeight));
    Fill(rect.Sub(0, 0, rect.width, 1), FrameAccent);
    Trim::Rail(rect);
}

void SimplePanelTheme::Plate(const Rect& rect, bool selected, bool over) {
    // Selection outranks the pointer: a selected plate looks the same whether hovered or not.
    Fill(rect, selected ? Selected : over ? Hover : Surface);
    Trim::Sheen(rect, selected ? Gold : Trim::Daylight);
    Outline(rect, selected || over ? Trim::Brass : Trim::DarkBrass);
    if (selected) Underline(rect);
}

bool SimplePanelTheme::Button(const Rect& rect, std::string_view text, bool selected, int size) {
    const bool clicked = LocalizedGUI::Button(rect, text, ButtonStyle(size));
    // A disabled button gets no sheen and, unless selected, the dull Stroke edge.
    if (Gui::Enabled()) Trim::Sheen(rect, selected ? Gold : Trim::Daylight);
    Outline(rect, selected ? Gold : Gui::Enabled() ? Trim::DarkBrass : Stroke);
    if (selected) Underline(rect);
    return clicked;
}

void SimplePanelTheme::Text(const Rect& rect, std::string_view text, int size, bool bold, std::optional<Color> color,
                            Align align, bool raw) {
    if (!Gui::IsPainting()) return;
    const GuiStyle style = LabelStyle(size, bold, align).Colored(color.value_or(Ivory));
    if (raw)
        Gui::Label(rect, text, style);
    else
        LocalizedGUI::Label(rect, text, style);
}

void SimplePanelTheme::Header(const Rect& rect, std::string_view title, std::string_view subtitle) {
    Frame(rect, HeaderHeight);
    // Title and subtitle end 60 and 86 units down, both within the plank of HeaderHeight.
    Title(rect.Sub(30, 20, rect.width - 116, 40), title);
    Text(rect.Sub(30, 61, rect.width - 70, 25), subtitle, 16, false, Muted);
}

Rect SimplePanelTheme::Fit(float width, float height, float designWidth, float designHeight, float margin) {
    // The margin is the total for both sides. A 1000 by 500 design in an 800 by 600 area gives
    // 0.776 and 1.152, so it becomes 776 by 388. The upper limit prevents enlarging; the lower
    // keeps the size positive when the area is smaller than the margin.
    const float scale =
        Math::Clamp(std::min((width - margin) / designWidth, (height - margin) / designHeight), 0.01f, 1);
    return Rect::Centered({width / 2, height / 2}, scale * designWidth, scale * designHeight);
}

GuiStyle SimplePanelTheme::ButtonStyle(int size) {
    return ThemedButton.Sized(size);
}

}
