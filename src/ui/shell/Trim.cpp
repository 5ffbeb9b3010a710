/*
 * Builds the rail, plank and sheen from outlines, fills, gradients and two textures, laid from
 * back to front, so the order of the calls matters.
 */
#include "ui/shell/Trim.h"

#include "engine/graphics/Assets.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiGradient.h"

namespace Galeborne::UI {
namespace {

constexpr Color Ink = Color::Hex(0x0a0806);
constexpr Color Wood = Color::Hex(0x3f2817);

/// For panels lower than `SmallPanel`, which a full rail would overwhelm.
constexpr float SlimRailWidth = 5;
/// A corner piece's side, in rail widths.
constexpr float CornerReach = 3.75f;
/// How far down a tall face the light reaches.
constexpr float SheenDepth = 60;

void DrawCorners(const Rect& outer, float side) {
    const TexturePtr piece = Assets::LoadTexture("UI/Theme/corner");
    // Each value of far picks a corner and mirrors the picture to suit: at (1, 0) the texture runs
    // from 1 back to 0 across and normally down. One texture thus serves all four corners.
    for (const Vec2& far : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)})
        Gui::Picture({outer.Position() + far * (outer.Size() - side), Vec2(side)}, piece,
                     {.uv = {far, 1.0f - 2.0f * far}});
}

}

void Trim::Rail(const Rect& rect) {
    if (!Gui::IsPainting()) return;
    const float width = rect.height < SmallPanel ? SlimRailWidth : RailWidth;
    const Rect outer = rect.Inset(-width);
    // One unit thicker than the rail, so the wood reaches under the inner brass line and leaves no
    // gap.
    Gui::Outline(outer, Wood, width + 1);
    Gui::Outline(outer.Inset(-1), Ink);
    Gui::Outline(outer, Brass, width / 4);
    Gui::Outline(rect, DarkBrass);
    // The corners stand 1.5 units outside the rail, which is where RailReach gets its value. At
    // full width each is 8 * 3.75 = 30 units long.
    DrawCorners(outer.Inset(RailWidth - RailReach), width * CornerReach);
}

void Trim::Plank(const Rect& rect) {
    if (!Gui::IsPainting()) return;
    Gui::Picture(rect, Assets::LoadTexture("UI/Theme/plank"));
    Gui::Fill(rect.Sub(0, rect.height - 1, rect.width, 1), DarkBrass);
    // This shadow falls below the rectangle, over the top 6 units of whatever lies there.
    GuiGradient(rect.Sub(0, rect.height, rect.width, 6), Ink.WithAlpha(0.5f), Ink.WithAlpha(0));
}

void Trim::Sheen(const Rect& rect, Color light) {
    // On a face 40 units high the light fades over the full height; on one of 200 it ends at 60.
    const float depth = std::min(rect.height, SheenDepth);
    GuiGradient(rect.Sub(0, 0, rect.width, depth), light.WithAlpha(0.13f), light.WithAlpha(0));
    // Set in by one unit, which leaves the edge free for an outline.
    Gui::Fill(rect.Sub(1, 1, rect.width - 2, 1), Colors::White.WithAlpha(0.1f));
}

}
