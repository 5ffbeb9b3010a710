/*
 * Paints the pieces that the HUD's layouts share: panels, badges, bars, framed art and shadowed
 * text. A bar is built from the back forwards, with the fill first and the text last, so that
 * nothing covers the figures. Bar and badge text is translated here before it is fitted, and
 * ShadowedText then draws it as given. The art calls tell whether their picture exists, which lets
 * DrawBar fall back on a plain outline.
 */
#include "ui/hud/HudDrawing.h"

#include "engine/core/Clock.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudStyle.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"

namespace Galeborne::UI {
namespace {

constexpr float WarningHealth = 0.3f;
constexpr float LowestFramedPanel = 42;

/// Beats once in 0.8 s.
Color CriticalPulse() {
    const float level = 0.72f + 0.28f * (0.5f + 0.5f * std::sin(2.5f * Math::Pi * Clock::UnscaledTime()));
    return {1, level, level, 1};
}

void DrawFill(const Rect& track, float fraction, const BarFill& fill) {
    // The clamps rule out a negative or overlong bar. A centred fill splits the empty part evenly:
    // on a track 100 wide, 0.3 gives a bar 30 wide that begins at 35.
    const float width = std::max(track.width, 0.f) * Math::Clamp01(fraction);
    const Rect bar = track.Sub(fill.centered ? (track.width - width) / 2 : 0, 0, width, std::max(track.height, 0.f));
    Gui::Fill(bar, fill.pulsing ? fill.color * CriticalPulse() : fill.color);
    if (width > 2) Gui::Fill(bar.Sub(0, 0, width, 1), HudStyle::PanelHighlight);
}

void DrawBarText(const Rect& rect, std::string_view text) {
    if (text.empty() || !Gui::IsPainting()) return;
    const std::string translated = GameLocalization::Translate(text);
    HudDrawing::ShadowedText(rect, translated,
                             LocalizedGUI::Fit(rect, translated, HudStyle::Centered.Colored(Colors::White)));
}

}

BarFill BarFill::ForHealth(float fraction) {
    // Both limits are inclusive: 0.2 pulses red, 0.3 is amber and 0.31 is green.
    if (fraction <= HudStyle::CriticalHealth)
        return {.color = HudStyle::HealthCritical, .centered = true, .pulsing = true};
    return {.color = fraction <= WarningHealth ? HudStyle::HealthWarning : HudStyle::Health, .centered = true};
}

bool HudDrawing::Art(const Rect& rect, const TexturePtr& art, PictureFit fit) {
    Gui::Picture(rect, art, {.fit = fit});
    return art != nullptr;
}

bool HudDrawing::ArtRegion(const Rect& rect, const TexturePtr& art, const Rect& region, Vec2 artSize) {
    // Regions count down from the top, texture coordinates up from the bottom. A region from 974
    // to 1192 in art 1226 high starts at (1226 - 1192) / 1226, about 0.028.
    const Rect uv(Vec2(region.x, artSize.y - region.Bottom()) / artSize, region.Size() / artSize);
    Gui::Picture(rect, art, {.uv = uv});
    return art != nullptr;
}

void HudDrawing::SlicedArt(const Rect& rect, Vec2 border, const TexturePtr& art, const Rect& region, Vec2 artBorder,
                           Vec2 artSize) {
    const auto slice = [](const Rect& whole, Vec2 edge, int column, int row) {
        const float xs[] = {whole.x, whole.x + edge.x, whole.Right() - edge.x, whole.Right()};
        const float ys[] = {whole.y, whole.y + edge.y, whole.Bottom() - edge.y, whole.Bottom()};
        return Rect::FromEdges(xs[column], ys[row], xs[column + 1], ys[row + 1]);
    };
    // A border of zero height leaves the outer rows without height; they are skipped, and the
    // middle row carries the whole picture.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (const Rect piece = slice(rect, border, column, row); piece.height > 0)
                ArtRegion(piece, art, slice(region, artBorder, column, row), artSize);
}

TexturePtr HudDrawing::Gradient(Color top, Color bottom, int rows) {
    TexturePtr texture = Texture::Create(1, rows);
    // Row 0 is the bottom. Dividing by rows - 1 gives the last row exactly `top`, so `rows` must
    // be at least 2.
    for (int row = 0; row < rows; ++row)
        texture->SetPixel(0, row, Math::Lerp(bottom, top, static_cast<float>(row) / static_cast<float>(rows - 1)));
    return texture;
}

void HudDrawing::ShadowedText(const Rect& rect, std::string_view text, const GuiStyle& style) {
    {
        // The scope confines the dark tint to the four offset copies; the last label is drawn
        // outside it.
        const GuiScope scope;
        Gui::SetTextTint({0, 0, 0, 0.7f});
        for (const Vec2& side : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)})
            Gui::Label(rect.Moved(side.x, side.y), text, style);
    }
    Gui::Label(rect, text, style);
}

void HudDrawing::DrawThemedPanel(const Rect& rect, bool accent) {
    static const TexturePtr surface = Gradient({0.018f, 0.065f, 0.09f, 0.97f}, {0.008f, 0.025f, 0.04f, 0.97f}, 32);
    const Rect inner = rect.Inset(5);
    Gui::Fill(rect.Moved(4, 5), HudStyle::Shadow);
    Gui::Picture(inner, surface);
    Gui::Fill(inner.Sub(0, 0, inner.width, 1), HudStyle::PanelHighlight);

    if (rect.height >= LowestFramedPanel) {
        // A panel of 200 x 60 counts as wide and tries the small frame first, then the common one
        // if that is missing.
        const bool wide = rect.width / rect.height >= 2;
        if ((wide && Art(rect, HudArt::Get().hudSmallPanelFrame)) || Art(rect, HudArt::Get().hudPanelFrame)) return;
    }
    Gui::Fill(rect, accent ? HudStyle::GoldAccent : HudStyle::PanelBorder);
}

void HudDrawing::DrawStatusBadge(const Rect& rect, const TexturePtr& background, std::string_view text) {
    Gui::Picture(rect, background);
    Gui::Box(rect, "", Skin::Box.Filled(Colors::Clear).Rounded(0));
    DrawBarText(rect, text);
}

void HudDrawing::DrawHudNewBar(const Rect& socket, float normalized, const BarFill& fill, std::string_view text) {
    DrawFill(socket.Inset(2, 1.5f), normalized, fill);
    DrawBarText(socket, text);
}

void HudDrawing::DrawBar(const Rect& rect, float fraction, const BarFill& fill, std::string_view text) {
    // The track is set in by shares of the whole: at 200 x 40 it starts at 15.2, 9.52 and measures
    // 169.4 x 20.96. The frame is painted afterwards and lies over its edges.
    DrawFill(rect.Sub(0.076f * rect.width, 0.238f * rect.height, 0.847f * rect.width, 0.524f * rect.height), fraction,
             fill);
    if (!Art(rect, HudArt::Get().hudBarFrame)) Gui::Outline(rect, HudStyle::PanelBorder);
    DrawBarText(rect, text);
}

}
