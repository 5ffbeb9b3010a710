#pragma once

#include "engine/graphics/Texture.h"
#include "engine/gui/Gui.h"

#include <string_view>

namespace Galeborne::UI {

/// How a bar is filled. Health shrinks towards the middle; everything else grows from the left.
struct BarFill {
    Color color;
    bool centered = false;
    bool pulsing = false;

    /// Green, amber or a pulsing red, by the ship's real health share.
    [[nodiscard]] static BarFill ForHealth(float fraction);
};

/// The drawing routines that the battle HUD's layouts share.
class HudDrawing {
public:
    /// These give false when the picture is missing.
    static bool Art(const Rect& rect, const TexturePtr& art, PictureFit fit = PictureFit::Stretch);
    static bool Icon(const Rect& rect, const TexturePtr& art) { return Art(rect, art, PictureFit::Fit); }
    /// `region` is measured from the top left of a picture of `artSize` units.
    static bool ArtRegion(const Rect& rect, const TexturePtr& art, const Rect& region, Vec2 artSize);
    /// Stretches a region without stretching its ends: `artBorder` units of it become `border` units of `rect`.
    static void SlicedArt(const Rect& rect, Vec2 border, const TexturePtr& art, const Rect& region, Vec2 artBorder,
                          Vec2 artSize);

    [[nodiscard]] static TexturePtr Gradient(Color top, Color bottom, int rows);

    /// Untranslated, with a dark edge that keeps it readable on a bright bar or on the sea.
    static void ShadowedText(const Rect& rect, std::string_view text, const GuiStyle& style);

    static void DrawThemedPanel(const Rect& rect, bool accent);
    static void DrawStatusBadge(const Rect& rect, const TexturePtr& background, std::string_view text);
    /// The fill of one of the quick-use bar's openings.
    static void DrawHudNewBar(const Rect& socket, float normalized, const BarFill& fill, std::string_view text = {});
    /// A bar in a frame of its own.
    static void DrawBar(const Rect& rect, float fraction, const BarFill& fill, std::string_view text);
};

}
