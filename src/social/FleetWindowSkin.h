#pragma once

#include "engine/gui/Gui.h"

#include <string>
#include <string_view>

/// The styles and controls that the pages of the fleet window are made of.
namespace Galeborne::Social::FleetWindowSkin {

/// Begins the name of every text field of the window.
inline constexpr std::string_view FieldPrefix = "FleetText";

inline constexpr GuiStyle Header = Skin::Label.Sized(17).Bold().Colored({0.96f, 0.84f, 0.58f});
inline constexpr GuiStyle Body = Skin::Label.Sized(13).Colored({0.9f, 0.88f, 0.8f});
inline constexpr GuiStyle Small = Body.Sized(11).Colored({0.7f, 0.76f, 0.78f});

constexpr GuiStyle Centered(int size) {
    return Skin::Label.Sized(size).Aligned(Align::Center).Colored({0.92f, 0.86f, 0.72f});
}

enum class Tone { Danger, Neutral, Positive };
enum class Lines { One, Many };

void V3Panel(const Rect& rect);
void DrawDarkPanel(const Rect& rect);
bool V3Button(const Rect& rect, std::string_view label, Tone tone = Tone::Neutral);
bool V3Tab(int index, std::string_view label, bool selected);
void V3Input(const Rect& rect, std::string& text, int limit, std::string_view name, Lines lines = Lines::One);
void DrawEditorPanel(const Rect& rect, std::string_view title, std::string& text, std::string_view name);
void V3TextCard(const Rect& rect, std::string_view title, std::string_view text);
void DrawFleetEmblem(const Rect& rect, int index);
/// A stored time as a local date, or a dash.
[[nodiscard]] std::string V3Date(std::string_view text);

}
