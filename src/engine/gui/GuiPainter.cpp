#include "engine/gui/GuiPainter.h"

#include "engine/gui/GlyphAtlas.h"

#include <array>

namespace Galeborne {
namespace {

constexpr int CornerSegments = 5;
/// Pixels. A strip thinner than this has the same thickness wherever it lies.
constexpr float Hairline = 4;
/// Pixels: the smallest corner radius that is drawn round.
constexpr float SmallestCurve = 1;

std::pair<float, float> SnapSpan(float start, float length) {
    const float snapped = std::floor(start + 0.5f);
    if (length <= 0) return {snapped, 0};
    if (length >= Hairline) return {snapped, std::floor(start + length + 0.5f) - snapped};
    const float thickness = std::max(1.0f, std::round(length));
    return {std::floor(start + (length - thickness) / 2 + 0.5f), thickness};
}

/// Outward along the rounded corners, one after another counterclockwise from the right: the same for every shape, and
/// a frame paints thousands of them.
using CornerDirections = std::array<Vec2, 4 * (CornerSegments + 1)>;
const CornerDirections& Around() {
    static const CornerDirections directions = [] {
        CornerDirections all;
        for (int corner = 0; corner < 4; ++corner)
            for (int step = 0; step <= CornerSegments; ++step) {
                const float angle = (float(corner) + float(step) / CornerSegments) * Math::Pi / 2;
                all[size_t(corner * (CornerSegments + 1) + step)] = {std::cos(angle), std::sin(angle)};
            }
        return all;
    }();
    return directions;
}

}

Rect GuiPainter::Snap(const Rect& pixels) {
    const auto [x, width] = SnapSpan(pixels.x, pixels.width);
    const auto [y, height] = SnapSpan(pixels.y, pixels.height);
    return {x, y, width, height};
}

bool GuiPainter::Hides(const Rect& rect, Color color) const {
    const bool shows = rect.width > 0 && rect.height > 0 && color.a * state.tint.a > 0;
    return !shows || !state.transform.Apply(rect).Overlaps(state.clip);
}

void GuiPainter::Shape(const Rect& rect, Color color, float radius, const TexturePtr& texture, const Rect& uv) {
    if (Hides(rect, color)) return;
    if (radius > 0 || !state.transform.IsUpright())
        SoftShape(rect, color, radius, texture, uv);
    else
        Quad({}, Snap(state.transform.Apply(rect)), color, texture, uv);
}

void GuiPainter::Gradient(const Rect& rect, Color top, Color bottom) {
    if (Hides(rect, top.a > bottom.a ? top : bottom)) return;
    const Rect box = Snap(state.transform.Apply(rect));
    UseBatch(nullptr);
    const uint32_t first = NextVertex();
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
        Vertex(box.Position() + corner * box.Size(), {}, corner.y > 0 ? bottom : top);
    Triangle(first, first + 1, first + 2);
    Triangle(first, first + 2, first + 3);
}

void GuiPainter::Outline(const Rect& rect, Color color, float thickness, float radius) {
    if (Hides(rect, color) || thickness <= 0) return;
    if (radius > 0) return SoftOutline(rect, color, radius);

    const bool upright = state.transform.IsUpright();
    const Rect box = upright ? Snap(state.transform.Apply(rect)) : rect;
    const float edge = upright ? std::max(1.0f, std::round(thickness * state.transform.yAxis.y)) : thickness;
    const float side = std::max(0.0f, box.height - 2 * edge);
    for (const Rect& strip : {box.Sub(0, 0, box.width, edge), box.Sub(0, box.height - edge, box.width, edge),
                              box.Sub(0, edge, edge, side), box.Sub(box.width - edge, edge, edge, side)}) {
        if (upright)
            Quad({}, strip, color, nullptr, {});
        else
            Shape(strip, color);
    }
}

void GuiPainter::Text(const TextLayout& layout, const Rect& box, const GuiStyle& style, Color color) {
    const GuiTransform& space = state.transform;
    const float scale = glm::length(space.yAxis);
    if (scale <= 0 || color.a * state.tint.a <= 0) return;
    const bool onPixels = space.IsUpright() && Math::Approximately(space.xAxis.x, scale);
    const GuiTransform glyphSpace = onPixels ? GuiTransform{} : space * GuiTransform::Scaling(1 / scale, 1 / scale);
    const float ascent = layout.Face().Ascent() * float(style.size);

    for (size_t index = 0; index < layout.Lines().size(); ++index) {
        const TextLayout::Line& line = layout.Lines()[index];
        const Vec2 origin = layout.LineOrigin(index, box);
        if (Hides({origin, {line.width, layout.LineHeight()}}, color)) continue;
        for (size_t i = line.begin; i < line.end; ++i) {
            const TextLayout::Glyph& glyph = layout.Glyphs()[i];
            if (glyph.character <= U' ') continue;
            const Vec2 local = origin + Vec2(glyph.x, ascent);
            Vec2 pen = onPixels ? space.Apply(local) : local * scale;
            int shift = 0;
            if (onPixels) {
                shift = std::min(int((pen.x - std::floor(pen.x)) * GlyphAtlas::Shifts), GlyphAtlas::Shifts - 1);
                pen = {std::floor(pen.x), std::round(pen.y)};
            }
            const auto& image =
                GlyphAtlas::Shared().Find(layout.Face(), glyph.character, style.bold, float(style.size) * scale, shift);
            const Color ink = glyph.color ? glyph.color->WithAlpha(color.a) : color;
            if (image.page) Quad(glyphSpace, image.box.Moved(pen.x, pen.y), ink, image.page, image.uv);
        }
    }
}

/// Clockwise, in pixels. A normal moves both of its edges outward by one pixel.
GuiPainter::RimPoints GuiPainter::Rim(const Rect& rect, float radius) const {
    GuiTransform space = state.transform;
    if (space.IsUpright()) {
        const Rect box = Snap(space.Apply(rect));
        space = GuiTransform::Translation(box.x, box.y) *
                GuiTransform::Scaling(box.width / rect.width, box.height / rect.height) *
                GuiTransform::Translation(-rect.x, -rect.y);
    }
    const GuiTransform directions{Math::Normalized(space.xAxis), Math::Normalized(space.yAxis)};
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    // A curve narrower than a pixel stays inside the soft edge, so the corner is square: the line icons are made of
    // hundreds of such strokes.
    if (radius * std::min(glm::length(space.xAxis), glm::length(space.yAxis)) < SmallestCurve) radius = 0;

    RimPoints rim;
    static_assert(std::tuple_size_v<decltype(rim.points)> == std::tuple_size_v<CornerDirections>);
    const Vec2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 centre = rect.Center() + corners[corner] * (rect.Size() / 2.0f - radius);
        if (radius <= 0) rim.Add({space.Apply(centre), directions.Apply(corners[corner])});
        for (int step = 0; radius > 0 && step <= CornerSegments; ++step) {
            const Vec2 outward = Around()[size_t(corner * (CornerSegments + 1) + step)];
            rim.Add({space.Apply(centre + outward * radius), directions.Apply(outward)});
        }
    }
    return rim;
}

void GuiPainter::SoftShape(const Rect& rect, Color color, float radius, const TexturePtr& texture, const Rect& uv) {
    const RimPoints rim = Rim(rect, radius);
    const uint32_t count = rim.count;
    const GuiTransform toLocal = state.transform.Inverse();
    UseBatch(texture);
    const uint32_t first = NextVertex();
    for (const float outward : {-0.5f, 0.5f}) {
        for (const RimPoint& point : rim) {
            const Vec2 position = point.position + point.normal * outward;
            const Vec2 along = (toLocal.Apply(position) - rect.Position()) / rect.Size();
            Vertex(position, uv.Position() + Vec2(along.x, 1 - along.y) * uv.Size(),
                   outward < 0 ? color : color.WithAlpha(0));
        }
    }
    for (uint32_t i = 2; i < count; ++i) Triangle(first, first + i - 1, first + i);
    Band(first, first + count, count);
}

void GuiPainter::SoftOutline(const Rect& rect, Color color, float radius) {
    const RimPoints rim = Rim(rect, radius);
    const uint32_t count = rim.count;
    UseBatch(nullptr);
    const uint32_t first = NextVertex();
    for (const auto& [outward, opacity] : {std::pair(-1.5f, 0.0f), {-0.5f, 1.0f}, {0.5f, 0.0f}})
        for (const RimPoint& point : rim)
            Vertex(point.position + point.normal * outward, {}, color.WithAlpha(color.a * opacity));
    Band(first, first + count, count);
    Band(first + count, first + 2 * count, count);
}

void GuiPainter::Band(uint32_t inner, uint32_t outer, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t next = (i + 1) % count;
        Triangle(inner + i, outer + i, outer + next);
        Triangle(inner + i, outer + next, inner + next);
    }
}

void GuiPainter::Quad(const GuiTransform& space, const Rect& rect, Color color, const TexturePtr& texture,
                      const Rect& uv) {
    UseBatch(texture);
    const uint32_t first = NextVertex();
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
        Vertex(space.Apply(rect.Position() + corner * rect.Size()),
               uv.Position() + Vec2(corner.x, 1 - corner.y) * uv.Size(), color);
    Triangle(first, first + 1, first + 2);
    Triangle(first, first + 2, first + 3);
}

void GuiPainter::UseBatch(const TexturePtr& texture) {
    if (!list.batches.empty()) {
        const GuiBatch& last = list.batches.back();
        if (last.texture == texture && last.clip == state.clip && last.depth == state.depth) return;
    }
    list.batches.push_back({texture, state.clip, uint32_t(list.indices.size()), 0, state.depth});
}

void GuiPainter::Vertex(Vec2 position, Vec2 uv, Color color) {
    const Color tinted = color * state.tint;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and it spares four calls for every vertex.
    const auto byte = [](float value) { return uint8_t(Math::Clamp01(value) * 255 + 0.5f); };
    list.vertices.push_back({position, uv, {byte(tinted.r), byte(tinted.g), byte(tinted.b), byte(tinted.a)}});
}

void GuiPainter::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    for (const uint32_t corner : {a, b, c}) list.indices.push_back(corner);
    list.batches.back().indexCount += 3;
}

}
