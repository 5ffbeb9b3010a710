/*
 * Draws the fleet window's panels, buttons, tabs, text fields and emblems from one set of colours
 * and styles. Buttons and tabs paint their panel first and then lay a LocalizedGUI button over the
 * same rectangle, whose result they return. Both kinds of text field paint a frame and pass a
 * smaller rectangle to EditText, which changes the caller's string in place. Nothing is kept
 * between calls.
 */
#include "social/FleetWindowSkin.h"

#include "engine/core/DateTime.h"
#include "engine/graphics/Assets.h"
#include "social/rules/FleetRules.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Social::FleetWindowSkin {

using UI::LocalizedGUI;
using UI::Widgets;

namespace {

constexpr Color Border{0.82f, 0.49f, 0.13f, 0.96f};
constexpr Color FieldColor{0.008f, 0.015f, 0.017f, 0.98f};
constexpr int AtlasColumns = 4;
constexpr int AtlasRows = 3;

constexpr GuiStyle Field = Skin::TextArea.Sized(12)
                               .Padded(2)
                               .Bare()
                               .Colored({0.92f, 0.9f, 0.82f})
                               .Colored(ControlState::Focused, Colors::White);
constexpr GuiStyle ButtonText = Skin::None.Sized(12)
                                    .Bold()
                                    .Aligned(Align::Center)
                                    .Colored({0.96f, 0.88f, 0.68f})
                                    .Colored(ControlState::Hover, Colors::White)
                                    .Colored(ControlState::Active, {1, 0.82f, 0.4f});

// The disabled check comes first, so a disabled button shows neither tone nor hover. Hovering
// brightens the tone by 1.45, taking the neutral green from 0.12 to 0.174, and WithAlpha keeps the
// result opaque.
Color ButtonColor(const Rect& rect, Tone tone) {
    if (!Gui::Enabled()) return {0.1f, 0.1f, 0.1f};
    Color color{0.075f, 0.12f, 0.16f};
    if (tone == Tone::Positive) color = {0.10f, 0.24f, 0.12f};
    if (tone == Tone::Danger) color = {0.28f, 0.075f, 0.045f};
    return Gui::IsOver(rect) ? (color * 1.45f).WithAlpha(1) : color;
}

void DrawFieldFrame(const Rect& rect) {
    Widgets::Well(rect, FieldColor, Border);
}

// The control name is FieldPrefix plus the given name, so two fields shown together need different
// names to keep their focus apart.
void EditText(const Rect& rect, std::string& text, int limit, std::string_view name, Lines lines) {
    const std::string control = std::string(FieldPrefix).append(name);
    const bool multiline = lines == Lines::Many;
    // Raised as the window's labels are, which the engine's field is not.
    Gui::TextField(rect, text, {.name = control, .maxLength = limit, .multiline = multiline},
                   Gui::Legible(multiline ? Field : Field.Wrapped(false).Aligned(Align::Left)));
}

}

void V3Panel(const Rect& rect) {
    Widgets::Panel(rect, {0.055f, 0.042f, 0.027f, 0.93f}, Border);
}

void DrawDarkPanel(const Rect& rect) {
    Widgets::Panel(rect, {0.018f, 0.029f, 0.033f, 0.94f}, {0.72f, 0.43f, 0.12f, 0.9f});
}

bool V3Button(const Rect& rect, std::string_view label, Tone tone) {
    Widgets::Panel(rect, ButtonColor(rect, tone), Border);
    return LocalizedGUI::Button(rect, label, label == "×" ? ButtonText.Sized(24) : ButtonText);
}

bool V3Tab(int index, std::string_view label, bool selected) {
    // Tabs are 202 wide in steps of 208, which leaves a gap of 6: index 2 starts at x = 452.
    const Rect rect{36 + 208 * index, 103, 202, 42};
    Widgets::Panel(rect, selected ? Color{0.36f, 0.23f, 0.075f} : Color{0.055f, 0.043f, 0.028f}, Border,
                   selected ? 2 : 1);
    return LocalizedGUI::Button(rect, label, ButtonText);
}

void V3Input(const Rect& rect, std::string& text, int limit, std::string_view name, Lines lines) {
    DrawFieldFrame(rect);
    EditText(rect.Inset(9, 7), text, limit, name, lines);
}

void DrawEditorPanel(const Rect& rect, std::string_view title, std::string& text, std::string_view name) {
    DrawDarkPanel(rect);
    LocalizedGUI::Label(rect.Sub(18, 7, rect.width - 36, 24), title, Header);
    // The frame starts 34 below the panel's top, under the title, and ends 10 above its bottom: a
    // panel 200 high gets a frame 156 high.
    const Rect frame = rect.Sub(18, 34, rect.width - 36, rect.height - 44);
    DrawFieldFrame(frame);
    EditText(frame.Inset(8, 6), text, FleetRules::MaximumTextLength, name, Lines::Many);
}

void V3TextCard(const Rect& rect, std::string_view title, std::string_view text) {
    V3Panel(rect);
    LocalizedGUI::Label(rect.Sub(16, 10, rect.width - 32, 25), title, Header);
    LocalizedGUI::Label(rect.Sub(16, 40, rect.width - 32, rect.height - 48), text, Body.Wrapped().Clipped());
}

void DrawFleetEmblem(const Rect& rect, int index) {
    // Clamping turns an index out of range into the nearest emblem. Cell 5 falls in column 1 of
    // the second row from the top, so its corner is (0.25, 1/3). The 4 by 3 grid has room for
    // cells 0 to 11.
    const int cell = std::clamp(index, 0, FleetRules::EmblemCount - 1);
    const Vec2 size{1.0f / AtlasColumns, 1.0f / AtlasRows};
    // Emblems count from the top row, texture rows from the bottom.
    const Vec2 corner = Vec2(cell % AtlasColumns, AtlasRows - 1 - cell / AtlasColumns) * size;
    Gui::Picture(rect, Assets::LoadTexture("UI/Fleet/filo_arma_sembolleri"), {.uv = {corner, size}});
}

std::string V3Date(std::string_view text) {
    // The time becomes local before it is formatted, so the day shown can differ from the one in
    // the stored text. Text that does not parse gives the dash.
    const auto time = DateTime::Parse(text);
    return time ? time->ToLocal().Format("dd.MM.yyyy") : "—";
}

}
