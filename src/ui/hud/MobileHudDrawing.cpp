/*
 * Paints the touch layout's plates, round buttons, bars and tiles. Discs and reload rings come
 * from white alpha masks that are computed on first use, kept, and coloured by a tint at each
 * draw. A combat button is painted from the back forwards, but its label comes before its icon,
 * because the icon takes the room that the label leaves. The caller keeps the press value that
 * AnimatePress moves on. The menu tiles also take input and report a tap.
 */
#include "ui/hud/MobileHudDrawing.h"

#include "engine/core/Clock.h"
#include "ui/hud/HudArt.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/QuickUseBarLayout.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

constexpr int MobileReloadSteps = 32;
constexpr int MobileReloadColumns = 8;
constexpr int ReloadRows = MobileReloadSteps / MobileReloadColumns;
constexpr int DiscPixels = 96;
constexpr float PlateRadius = 8;
/// Of a button's width: the reload ring's inner edge lies 41 / 48 of the way out, and the letters keep off it.
constexpr float LabelInset = 0.085f;

constexpr Color TileBorder{0.31f, 0.47f, 0.52f, 0.92f};
constexpr Color TileSurface{0.035f, 0.088f, 0.11f, 0.98f};

/// White, with the alpha that `coverage` gives for each pixel's centre.
template <class Coverage>
TexturePtr Mask(int width, int height, Coverage coverage) {
    TexturePtr texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, Colors::White.WithAlpha(Math::Clamp01(coverage(Vec2(x, y) + 0.5f))));
    return texture;
}

const TexturePtr& Disc() {
    // 48 is half of DiscPixels and serves as both centre and radius. Coverage falls from 1 to 0
    // over the last pixel, which smooths the edge: 47.5 out it is 0.5.
    static const TexturePtr texture =
        Mask(DiscPixels, DiscPixels, [](Vec2 pixel) { return 48 - glm::length(pixel - 48.f); });
    return texture;
}

/// Frame k is the ring filled clockwise from the top to (k + 1) / MobileReloadSteps.
const TexturePtr& ReloadAtlas() {
    static const TexturePtr texture = Mask(MobileReloadColumns * DiscPixels, ReloadRows * DiscPixels, [](Vec2 pixel) {
        const Vec2 cell = glm::floor(pixel / float{DiscPixels});
        const Vec2 offset = pixel - (cell + 0.5f) * float{DiscPixels};
        const float radius = glm::length(offset);
        // Coverage is full from 42 to 43 pixels out and fades to nothing at 41 and 44.
        const float ring = Math::Clamp01(std::min(44 - radius, radius - 41));
        const float filled = (cell.y * MobileReloadColumns + cell.x + 1) / MobileReloadSteps;
        // The last frame is returned whole; the fade below would otherwise thin it just before the
        // top, where `turn` nears 1.
        if (ring <= 0 || filled >= 1) return ring;
        // With x before y, atan2 is zero at the top and grows clockwise, as texture rows count
        // upwards. Repeat brings the left half's negative angles into 0.5..1. The factor 120
        // softens the end of the arc over 1/120 of a turn, or 3 degrees.
        const float turn = Math::Repeat(std::atan2(offset.x, offset.y) / (2 * Math::Pi), 1);
        return ring * Math::Clamp01((filled - turn) * 120);
    });
    return texture;
}

/// The frame's part of the atlas.
Rect MobileReloadFrame(int frame) {
    // Frame 10, say, is column 2 of row 1 and starts at 0.25, 0.25. Rows count from the bottom, as
    // in the atlas.
    constexpr Vec2 Size{1.f / MobileReloadColumns, 1.f / ReloadRows};
    return {Vec2(frame % MobileReloadColumns, frame / MobileReloadColumns) * Size, Size};
}

void DrawReloadFrame(const Rect& rect, int frame, Color tint) {
    Gui::Picture(rect, ReloadAtlas(), {.tint = tint, .uv = MobileReloadFrame(frame)});
}

void DrawMobileReloadRing(const Rect& rect, float progress) {
    if (progress >= 1) return DrawReloadFrame(rect, MobileReloadSteps - 1, {0.62f, 0.95f, 0.74f, 1});
    DrawReloadFrame(rect, MobileReloadSteps - 1, {0.48f, 0.39f, 0.29f, 1});
    // Progress is rounded down to whole steps: 0.5 gives 16 steps and so frame 15. Below 1/32
    // there is no step to show, and the dim ring stands alone.
    if (const int steps = Math::FloorToInt(progress * MobileReloadSteps); steps > 0)
        DrawReloadFrame(rect, steps - 1, {1, 0.76f, 0.38f, 1});
}

void RawText(const Rect& rect, std::string_view text, int size, bool bold, Align align) {
    HudDrawing::ShadowedText(rect, text, Theme::LabelStyle(size, bold, align).Ellipsised());
}

/// Draws the tile with its label, and gives the square that is left for its picture.
Rect DrawTile(const Rect& rect, std::string_view label) {
    const bool pressed = Input::Held(MouseButton::Left) && Gui::IsOver(rect);
    Widgets::Panel(rect, Math::Lerp(TileSurface, TileBorder, pressed ? 0.23f : 0), Trim::DarkBrass);
    // At a height of 100 the picture takes 4 to 55 and the label 55 to 97.
    const float side = 0.51f * rect.height;
    Theme::Text(rect.Sub(4, 4 + side, rect.width - 8, rect.height - side - 7), label, 13, true, {}, Align::Center);
    return rect.Sub((rect.width - side) / 2, 4, side, side);
}

}

float MobileHudDrawing::AnimatePress(float& press, bool held) {
    // Only painting moves the value; other GUI events in the same frame would speed it up. A full
    // press takes 1/18 s and a release 1/10 s. `press` itself stays linear, as easing the stored
    // value would compound from frame to frame.
    if (Gui::IsPainting())
        press = Math::MoveTowards(press, held ? 1 : 0, (held ? 18 : 10) * Clock::UnscaledDeltaTime());
    return Math::SmoothStep(0, 1, press);
}

void MobileHudDrawing::DrawMobilePlate(const Rect& rect, Color border, Color surface) {
    Gui::Fill(rect, border, PlateRadius);
    // The inner radius shrinks with the inset, which keeps the border even around the corners.
    Gui::Fill(rect.Inset(2), surface, PlateRadius - 2);
}

void MobileHudDrawing::DrawMobileCombatFace(const Rect& face, const MobileCombatFace& look, float press) {
    constexpr Color Shadow{0.02f, 0.027f, 0.034f, 0.72f};
    constexpr Color LitRim{0.9f, 0.69f, 0.38f, 1};
    constexpr Color Rim{0.58f, 0.44f, 0.27f, 1};
    constexpr Color Resting{0.04f, 0.09f, 0.14f, 0.98f};
    constexpr Color Pressed{0.15f, 0.22f, 0.27f, 1};

    Gui::Picture(face.Moved(0, 2), Disc(), {.tint = Shadow});
    Gui::Picture(face, Disc(), {.tint = look.lit ? LitRim : Rim});
    Gui::Picture(face.Inset(1.5f), Disc(), {.tint = Math::Lerp(Resting, Pressed, press)});
    if (look.reload) DrawMobileReloadRing(face, *look.reload);

    const float shift = 0.105f * face.height;
    const float top = Widgets::DrawRoundLabel(RoundLabel(face, look.label, look.labelSize));
    // A label on two lines begins higher, and the icon makes way for it.
    const Vec2 iconCentre = face.Center() - Vec2(0, shift);
    // The icon's centre is fixed, so half its side may reach only to the label's top. On a face 84
    // wide the side is 36.12 at most; with the label's top 15 below the icon's centre it shrinks
    // to 30.
    const float iconSide = std::min(0.43f * face.width, 2 * (top - iconCentre.y));
    HudDrawing::Icon(Rect::Centered(iconCentre, iconSide, iconSide), look.icon);
}

Widgets::RoundLabel MobileHudDrawing::RoundLabel(const Rect& face, std::string_view label, int size) {
    // Inside the reload ring, which lies within the rim.
    const Rect inside = face.Inset(LabelInset * face.width);
    return Widgets::FitRoundLabel(inside, face.Center().y + 0.105f * face.height, GameLocalization::Translate(label),
                                  Theme::LabelStyle(size, true, Align::Center), SmallestLabel);
}

// The frame is the quick-use bar's own health frame, stretched in its middle.
void MobileHudDrawing::DrawMobileResourceBar(const Rect& rect, float progress, const BarFill& fill,
                                             std::string_view label, std::string_view value) {
    constexpr Rect FrameRegion = Rect::FromEdges(42, 62, 905, 186);
    constexpr float EndWidth = 92;
    // Offsets are in art units and scale with the height alone, so a longer bar grows only in its
    // middle. At 188 x 22 the scale is about 0.177 and the socket about 167 x 10.8.
    const float scale = rect.height / FrameRegion.height;
    const Rect socket = rect.Sub(74 * scale, 32 * scale, rect.width - 119 * scale, 61 * scale);

    Gui::Fill(socket, HudStyle::Panel);
    // No text is passed here, because the frame drawn next could cover it; RawText adds it last.
    HudDrawing::DrawHudNewBar(socket, progress, fill);
    HudDrawing::SlicedArt(rect, {EndWidth * scale, 0}, HudArt::Get().hudNewFrame, FrameRegion, {EndWidth, 0},
                          {QuickUseBarLayout::ArtWidth, QuickUseBarLayout::ArtHeight});
    RawText({socket.x + 5, rect.y + 2, 23, rect.height - 4}, label, 11, true, Align::Left);
    // Figures read alike in every language; the word that may follow them does not.
    RawText({socket.x + 30, rect.y + 2, socket.width - 35, rect.height - 4}, GameLocalization::Translate(value), 11,
            true, Align::Right);
}

void MobileHudDrawing::DrawMobileHealth(const Rect& rect, float ratio, std::string_view label) {
    ratio = Math::Clamp01(ratio);
    DrawMobilePlate(rect, {0.31f, 0.47f, 0.52f, 0.86f}, {0.028f, 0.065f, 0.086f, 0.95f});
    Widgets::FittedName(rect.Sub(10, 5, rect.width - 54, 23), label, Theme::LabelStyle(13, true).Ellipsised());
    // Rounded up, so that a small remainder does not read as 0%: 0.004 shows as 1%.
    RawText(rect.Sub(rect.width - 44, 5, 34, 23), fmt::format("{}%", Math::CeilToInt(ratio * 100)), 11, false,
            Align::Right);

    const Rect track = rect.Sub(10, rect.height - 15, rect.width - 20, 5);
    Gui::Fill(track, {0.2f, 0.29f, 0.32f, 1});
    Gui::Fill(track.Sub(0, 0, track.width * ratio, track.height), {ratio <= 0.25f ? 0.93f : 0.9f, 0.38f, 0.29f, 1});
}

// The plaque is the one under the minimap's chart.
void MobileHudDrawing::DrawMobileMenuPlaque(const Rect& rect) {
    HudDrawing::SlicedArt(rect, Vec2(9), HudArt::Get().minimapSkin, Rect::FromEdges(148, 974, 912, 1192), Vec2(52),
                          {1283, 1226});
}

bool MobileHudDrawing::DrawMobileControl(const Rect& rect, std::string_view label, const TexturePtr& icon) {
    // The tile is drawn while the argument is evaluated, and so lies beneath the icon. The button
    // covers the whole tile, label included.
    HudDrawing::Icon(DrawTile(rect, label), icon);
    return Gui::InvisibleButton(rect);
}

bool MobileHudDrawing::DrawMobileControl(const Rect& rect, std::string_view label, CaptainNavigation glyph) {
    NavigationGlyphs::Draw(DrawTile(rect, label), glyph, Theme::Gold);
    return Gui::InvisibleButton(rect);
}

}
