#pragma once

#include "engine/gui/Gui.h"
#include "engine/gui/GuiDrawList.h"
#include "engine/gui/TextLayout.h"

#include <array>
#include <span>

namespace Galeborne {

/// Turns shapes and text into the triangles of a draw list, under the transform, clipping, tint and depth of a state.
/// Upright shapes land on whole pixels and all others get a soft edge, so both stay clean under any scale.
/// One that is not to draw adds nothing, for a frame that nobody sees.
class GuiPainter {
public:
    GuiPainter(GuiDrawList& list, const GuiState& state, bool draws = true) : list(list), state(state), draws(draws) {}

    /// Without a texture the shape is of plain colour.
    void Shape(const Rect& rect, Color color, float radius = 0, const TexturePtr& texture = nullptr,
               const Rect& uv = {0, 0, 1, 1});
    void Gradient(const Rect& rect, Color top, Color bottom);
    void Outline(const Rect& rect, Color color, float thickness, float radius = 0);
    void Text(const TextLayout& layout, const Rect& box, const GuiStyle& style, Color color);
    /// Triangles painted before in this state, whose indices count from the first of the vertices.
    void Copy(std::span<const GuiVertex> vertices, std::span<const uint32_t> indices, const TexturePtr& texture);

    /// The rectangle on whole pixels; a hairline keeps its thickness and never vanishes.
    static Rect Snap(const Rect& pixels);

private:
    struct RimPoint {
        Vec2 position;
        Vec2 normal;
    };

    /// Four corners of at most six points each: a shape's rim needs no allocation.
    struct RimPoints {
        std::array<RimPoint, 24> points;
        uint32_t count = 0;

        void Add(const RimPoint& point) { points[count++] = point; }
        const RimPoint* begin() const { return points.data(); }
        const RimPoint* end() const { return points.data() + count; }
    };

    RimPoints Rim(const Rect& rect, float radius) const;
    void SoftShape(const Rect& rect, Color color, float radius, const TexturePtr& texture, const Rect& uv);
    void SoftOutline(const Rect& rect, Color color, float radius);
    using Rgba = std::array<uint8_t, 4>;

    /// Joins two rings of `count` vertices each, with `6 * count` indices from `index` on; returns the end of them.
    static uint32_t* Band(uint32_t* index, uint32_t inner, uint32_t outer, uint32_t count);
    void Quad(const GuiTransform& space, const Rect& rect, Rgba ink, const TexturePtr& texture, const Rect& uv);
    void UseBatch(const TexturePtr& texture);
    /// The colour under the state's tint, as a vertex holds it.
    Rgba Tinted(Color color) const;
    /// Room at the end of the list, to be filled in at once; good until the next call.
    GuiVertex* AddVertices(uint32_t count);
    /// The same for the indices, which join the last batch.
    uint32_t* AddIndices(uint32_t count);
    /// Two triangles over four vertices from `first` on, as a quad's corners go round.
    void AddQuadIndices(uint32_t first);
    static uint32_t* Put(uint32_t* index, std::initializer_list<uint32_t> corners);
    uint32_t NextVertex() const { return uint32_t(list.vertices.size()); }
    bool Hides(const Rect& rect, Color color) const;

    GuiDrawList& list;
    const GuiState& state;
    bool draws;
};

}
