#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <string_view>

/// The pictures that the captain's windows are dressed in. Every one of them may be missing.
namespace Galeborne::UI::PanelArt {

inline constexpr std::string_view Shell = "UI/MarketV3/shell";
inline constexpr std::string_view Header = "UI/MarketV3/header";
inline constexpr std::string_view Row = "UI/MarketV3/row-surface";
inline constexpr std::string_view Button = "UI/MarketV3/buy-surface";
inline constexpr std::string_view Slot = "UI/MarketV3/quantity-surface";
inline constexpr std::string_view Close = "UI/MarketV3/close";

/// The picture stretched over the rectangle, or else a bordered fill.
void Surface(Rect rect, std::string_view path, Color border, Color fallback);
/// The picture, or else its substitute, fitted into the rectangle.
void Icon(Rect rect, std::string_view path, std::string_view substitute = {});
/// The cross at the right of a header 960 units wide. True when clicked.
bool CloseButton(Color trim);

}
