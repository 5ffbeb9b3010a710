#pragma once

#include "engine/gui/GuiStyle.h"

/// The colours and text styles that the battle HUD's layouts share.
namespace Galeborne::UI::HudStyle {

inline constexpr Color Panel{0.025f, 0.07f, 0.1f, 0.92f};
inline constexpr Color PanelBorder{0.18f, 0.48f, 0.58f, 0.9f};
inline constexpr Color PanelHighlight{0.42f, 0.78f, 0.86f, 0.28f};
inline constexpr Color Shadow{0, 0, 0, 0.5f};
inline constexpr Color GoldAccent{1, 0.68f, 0.16f, 0.95f};
inline constexpr Color BarBackground{0.005f, 0.018f, 0.027f, 0.96f};
inline constexpr Color Health{0.1f, 0.78f, 0.3f, 1};
inline constexpr Color HealthWarning{1, 0.66f, 0.08f, 1};
inline constexpr Color HealthCritical{0.95f, 0.12f, 0.08f, 1};
/// The share of the hull from which down a bar shows danger.
inline constexpr float CriticalHealth = 0.2f;
inline constexpr Color Experience{0.2f, 0.55f, 1, 1};
inline constexpr Color Reload{1, 0.62f, 0.08f, 1};

inline constexpr GuiStyle Title = Skin::Label.Sized(17).Bold().Colored(Colors::White).Padded(0).Aligned(Align::Left);
inline constexpr GuiStyle Label = Skin::Label.Sized(13).Colored({0.82f, 0.92f, 1, 1});
inline constexpr GuiStyle Centered = Label.Aligned(Align::Center).Bold().Padded(0);
inline constexpr GuiStyle Compact = Label.Sized(12);
inline constexpr GuiStyle Key = Centered.Sized(8);

}
