/*
 * Turns shapes, outlines and text in the current space into triangles in screen pixels, appended
 * to the draw list. Upright square shapes are snapped to whole pixels and drawn as plain quads;
 * rounded or turned ones get a rim of points and an edge that fades over one pixel. Each path
 * first opens or continues a batch, then notes the next vertex number, then adds vertices and
 * indices. That order matters, because indices are counted towards the last batch and refer to
 * vertices by number.
 */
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

// From 4 pixels up, both ends are rounded on their own, so neighbours that share an edge still
// meet: 10.3 with length 5.4 becomes 10 to 16. The length then varies with the place, which would
// show in thin lines, so those round their length first, to at least 1, and are centred on the
// original: 10.6 with length 1.4 becomes 11 with length 1.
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
                // Steps of 18 degrees. The last direction of a corner equals the first of the
                // next, and both are kept because each corner has its own centre.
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

// Callers ask this before they open a batch, so hidden shapes leave nothing in the list. It also
// ensures the positive width and height by which Rim divides.
bool GuiPainter::Hides(const Rect& rect, Color color) const {
    const bool shows = draws && rect.width > 0 && rect.height > 0 && color.a * state.tint.a > 0;
    return !shows || !state.transform.Apply(rect).Overlaps(state.clip);
}

void GuiPainter::Shape(const Rect& rect, Color color, float radius, const TexturePtr& texture, const Rect& uv) {
    if (Hides(rect, color)) return;
    // Edges that snapping cannot line up with the pixels, curved or turned, need the soft border.
    if (radius > 0 || !state.transform.IsUpright())
        SoftShape(rect, color, radius, texture, uv);
    else
        Quad({}, Snap(state.transform.Apply(rect)), Tinted(color), texture, uv);
}

void GuiPainter::Gradient(const Rect& rect, Color top, Color bottom) {
    // Tests the more opaque end, so a fade to or from nothing is still drawn.
    if (Hides(rect, top.a > bottom.a ? top : bottom)) return;
    const Rect box = Snap(state.transform.Apply(rect));
    UseBatch(nullptr);
    const uint32_t first = NextVertex();
    const Rgba upper = Tinted(top), lower = Tinted(bottom);
    GuiVertex* vertex = AddVertices(4);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
        *vertex++ = {box.Position() + corner * box.Size(), {}, corner.y > 0 ? lower : upper};
    AddQuadIndices(first);
}

void GuiPainter::Outline(const Rect& rect, Color color, float thickness, float radius) {
    if (Hides(rect, color) || thickness <= 0) return;
    if (radius > 0) return SoftOutline(rect, color, radius);

    const bool upright = state.transform.IsUpright();
    const Rect box = upright ? Snap(state.transform.Apply(rect)) : rect;
    const float edge = upright ? std::max(1.0f, std::round(thickness * state.transform.yAxis.y)) : thickness;
    // The side strips lie between the top and bottom ones, so that no corner is painted twice,
    // which would show in a translucent colour.
    const float side = std::max(0.0f, box.height - 2 * edge);
    const Rgba ink = Tinted(color);
    for (const Rect& strip : {box.Sub(0, 0, box.width, edge), box.Sub(0, box.height - edge, box.width, edge),
                              box.Sub(0, edge, edge, side), box.Sub(box.width - edge, edge, edge, side)}) {
        if (upright)
            Quad({}, strip, ink, nullptr, {});
        else
            Shape(strip, color);
    }
}

void GuiPainter::Text(const TextLayout& layout, const Rect& box, const GuiStyle& style, Color color) {
    const GuiTransform& space = state.transform;
    const float scale = glm::length(space.yAxis);
    if (!draws || scale <= 0 || color.a * state.tint.a <= 0) return;
    const bool onPixels = space.IsUpright() && Math::Approximately(space.xAxis.x, scale);
    // Glyph images are made at their final pixel size, so the scale is taken out of the space
    // again; the pen below is multiplied by it in return.
    const GuiTransform glyphSpace = onPixels ? GuiTransform{} : space * GuiTransform::Scaling(1 / scale, 1 / scale);
    const float ascent = layout.Face().Ascent() * float(style.size);
    const Rgba plain = Tinted(color);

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
                // The fraction of a pixel picks one of the images drawn at slightly different
                // offsets, and the pen goes to the whole pixel. The min guards against a fraction
                // so near 1 that the product rounds up to Shifts.
                shift = std::min(int((pen.x - std::floor(pen.x)) * GlyphAtlas::Shifts), GlyphAtlas::Shifts - 1);
                pen = {std::floor(pen.x), std::round(pen.y)};
            }
            const auto& image =
                GlyphAtlas::Shared().Find(layout.Face(), glyph.character, style.bold, float(style.size) * scale, shift);
            // A glyph's own colour replaces the text's, but takes over its opacity.
            const Rgba ink = glyph.color ? Tinted(glyph.color->WithAlpha(color.a)) : plain;
            if (image.page) Quad(glyphSpace, image.box.Moved(pen.x, pen.y), ink, image.page, image.uv);
        }
    }
}

// The vertices go in as they are, with neither transform nor tint. Their indices count from 0 and
// are moved up: with 100 vertices in the list, index 2 becomes 102.
void GuiPainter::Copy(std::span<const GuiVertex> vertices, std::span<const uint32_t> indices,
                      const TexturePtr& texture) {
    if (!draws || indices.empty()) return;
    UseBatch(texture);
    const uint32_t first = NextVertex();
    std::ranges::copy(vertices, AddVertices(uint32_t(vertices.size())));
    uint32_t* index = AddIndices(uint32_t(indices.size()));
    for (const uint32_t corner : indices) *index++ = first + corner;
}

/// Clockwise, in pixels. A normal moves both of its edges outward by one pixel.
GuiPainter::RimPoints GuiPainter::Rim(const Rect& rect, float radius) const {
    GuiTransform space = state.transform;
    if (space.IsUpright()) {
        // Replaces the transform with one that maps the rectangle exactly onto its snapped box, so
        // straight edges fall on whole pixels.
        const Rect box = Snap(space.Apply(rect));
        space = GuiTransform::Translation(box.x, box.y) *
                GuiTransform::Scaling(box.width / rect.width, box.height / rect.height) *
                GuiTransform::Translation(-rect.x, -rect.y);
    }
    // Unit axes without a translation, so that normals measure pixels at any scale.
    const GuiTransform directions{Math::Normalized(space.xAxis), Math::Normalized(space.yAxis)};
    radius = std::min({radius, rect.width / 2, rect.height / 2});
    // A curve narrower than a pixel stays inside the soft edge, so the corner is square: the line icons are made of
    // hundreds of such strokes.
    if (radius * std::min(glm::length(space.xAxis), glm::length(space.yAxis)) < SmallestCurve) radius = 0;

    RimPoints rim;
    static_assert(std::tuple_size_v<decltype(rim.points)> == std::tuple_size_v<CornerDirections>);
    const Vec2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
        // The centre of the corner's arc, or the corner itself at radius 0. For 100 by 40 with
        // radius 10 it lies (40, 10) from the middle.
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
    // A plain shape's corners lie on no picture: most shapes are plain, and the inverse is dear.
    const GuiTransform toLocal = texture ? state.transform.Inverse() : GuiTransform{};
    const auto place = [&](Vec2 position) {
        if (!texture) return Vec2{};
        const Vec2 along = (toLocal.Apply(position) - rect.Position()) / rect.Size();
        // Flipped, as uv counts from the bottom and the space from the top.
        return uv.Position() + Vec2(along.x, 1 - along.y) * uv.Size();
    };
    UseBatch(texture);
    const uint32_t first = NextVertex();
    // The outer ring keeps the colour and loses only its alpha; blending towards black would
    // darken the edge.
    const Rgba inside = Tinted(color), outside = Tinted(color.WithAlpha(0));
    GuiVertex* vertex = AddVertices(2 * count);
    // One ring half a pixel inside the true edge and one half a pixel outside.
    for (const float outward : {-0.5f, 0.5f}) {
        for (const RimPoint& point : rim) {
            const Vec2 position = point.position + point.normal * outward;
            *vertex++ = {position, place(position), outward < 0 ? inside : outside};
        }
    }
    // A fan fills the inner ring, which works because the shape is convex, and a band joins the
    // rings. Four rim points take 6 + 24 indices.
    uint32_t* index = AddIndices(3 * (count - 2) + 6 * count);
    for (uint32_t i = 2; i < count; ++i) index = Put(index, {first, first + i - 1, first + i});
    Band(index, first, first + count, count);
}

// Three rings, opaque only in the middle one, make a line about one pixel wide, centred half a
// pixel inside the edge. The outline's thickness plays no part here.
void GuiPainter::SoftOutline(const Rect& rect, Color color, float radius) {
    const RimPoints rim = Rim(rect, radius);
    const uint32_t count = rim.count;
    UseBatch(nullptr);
    const uint32_t first = NextVertex();
    GuiVertex* vertex = AddVertices(3 * count);
    for (const auto& [outward, opacity] : {std::pair(-1.5f, 0.0f), {-0.5f, 1.0f}, {0.5f, 0.0f}}) {
        const Rgba ink = Tinted(color.WithAlpha(color.a * opacity));
        for (const RimPoint& point : rim) *vertex++ = {point.position + point.normal * outward, {}, ink};
    }
    uint32_t* index = AddIndices(12 * count);
    index = Band(index, first, first + count, count);
    Band(index, first + count, first + 2 * count, count);
}

uint32_t* GuiPainter::Band(uint32_t* index, uint32_t inner, uint32_t outer, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        // Wraps round to close the ring: with 4 points, the last one joins to point 0.
        const uint32_t next = (i + 1) % count;
        index = Put(index, {inner + i, outer + i, outer + next, inner + i, outer + next, inner + next});
    }
    return index;
}

void GuiPainter::Quad(const GuiTransform& space, const Rect& rect, Rgba ink, const TexturePtr& texture,
                      const Rect& uv) {
    UseBatch(texture);
    const uint32_t first = NextVertex();
    GuiVertex* vertex = AddVertices(4);
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
        *vertex++ = {space.Apply(rect.Position() + corner * rect.Size()),
                     uv.Position() + Vec2(corner.x, 1 - corner.y) * uv.Size(), ink};
    AddQuadIndices(first);
}

void GuiPainter::UseBatch(const TexturePtr& texture) {
    if (!list.batches.empty()) {
        // Only the last batch may be continued; adding to an earlier one would paint this shape
        // beneath those that came between.
        const GuiBatch& last = list.batches.back();
        if (last.texture == texture && last.clip == state.clip && last.depth == state.depth) return;
    }
    list.batches.push_back({texture, state.clip, uint32_t(list.indices.size()), 0, state.depth});
}

GuiPainter::Rgba GuiPainter::Tinted(Color color) const {
    // Clamped, so a tint above 1 saturates. Adding 0.5 before the cut rounds to the nearest: 0.5
    // becomes 128, and 1 stays 255.
    const Color tinted = color * state.tint;
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): never negative, and it spares four calls for every colour.
    const auto byte = [](float value) { return uint8_t(Math::Clamp01(value) * 255 + 0.5f); };
    return {byte(tinted.r), byte(tinted.g), byte(tinted.b), byte(tinted.a)};
}

// A shape's corners and triangles are added in one step each: a frame paints tens of thousands of them, and adding
// them one at a time cost more than working them out.
GuiVertex* GuiPainter::AddVertices(uint32_t count) {
    const size_t first = list.vertices.size();
    list.vertices.resize(first + count);
    return list.vertices.data() + first;
}

// Needs a batch, so UseBatch must have run. The pointer holds only until the next call, which may
// move the storage.
uint32_t* GuiPainter::AddIndices(uint32_t count) {
    const size_t first = list.indices.size();
    list.indices.resize(first + count);
    list.batches.back().indexCount += count;
    return list.indices.data() + first;
}

void GuiPainter::AddQuadIndices(uint32_t first) {
    Put(AddIndices(6), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Returns the place after the last index written, so calls can be chained; the caller must have
// added enough room.
uint32_t* GuiPainter::Put(uint32_t* index, std::initializer_list<uint32_t> corners) {
    return std::copy(corners.begin(), corners.end(), index);
}

}
