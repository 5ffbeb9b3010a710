/*
 * Gives the pickers one set of colours and text styles, and a helper that makes their labels as
 * child entities.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/gui/CanvasText.h"
#include "engine/gui/Font.h"

/// The wood and bronze of the pickers.
namespace Galeborne::UI::SelectionStyle {

inline constexpr Color DeepWood{0.055f, 0.045f, 0.035f, 0.99f};
inline constexpr Color HeaderWood{0.075f, 0.058f, 0.04f, 1};
inline constexpr Color RowWood{0.065f, 0.053f, 0.041f, 0.98f};
inline constexpr Color Bronze{0.55f, 0.37f, 0.14f, 1};
inline constexpr Color BronzeLight{0.83f, 0.62f, 0.25f, 1};
inline constexpr Color Oxide{0.09f, 0.32f, 0.32f, 0.75f};
inline constexpr Color Ivory{0.91f, 0.86f, 0.72f, 1};

inline constexpr GuiStyle Line = Skin::None.Aligned(Align::Left).Ellipsised().Colored(Ivory);
// Built from Line, so a change to Line's alignment, ellipsis or colour reaches headings too.
inline constexpr GuiStyle Heading = Line.Sized(12).Bold();

/// A retained label under `parent`, in the HUD's font.
inline CanvasText& AddText(Entity& parent, std::string name, const GuiStyle& style) {
    auto& label = Scene::Create(std::move(name), &parent).Add<CanvasText>();
    // The font is set here, so the styles passed in need not name one.
    label.SetStyle(style.InFont(Fonts::Load("UI/Fonts/GaleborneHud SDF")));
    return label;
}

}
