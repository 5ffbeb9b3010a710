/*
 * Paints a GuiDrawList over the window, with one upload of its vertices and one draw call per
 * batch, and finds the large opaque rectangles in such a list. Positions are pixels from the top
 * left, which Paint converts for the shader and for the scissor. For each batch PlainTint decides
 * whether the cheap shader variant will do; otherwise the batch is drawn textured or in plain
 * colour.
 */
#include "engine/desktop/GlInterface.h"

#include "engine/desktop/BuiltInShaders.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/GlTexture.h"

namespace Galeborne {

namespace {

// The shaders' second attribute is the normal, which the interface has no use for.
constexpr GlMesh::Attribute Attributes[] = {
    {2, GL_FLOAT, offsetof(GuiVertex, position)},
    {2, GL_FLOAT, offsetof(GuiVertex, position)},
    {2, GL_FLOAT, offsetof(GuiVertex, uv)},
    {4, GL_UNSIGNED_BYTE, offsetof(GuiVertex, color)},
};

/// Up to this many texels a pixel, the first mip level is the one that would be read anyway.
constexpr float MostTexelsPerPixel = 1.85f;

/// Behind a panel of this alpha nobody can tell the sea from its plain colour.
constexpr uint8_t AsGoodAsOpaque = 244;
/// Square pixels.
constexpr float SmallestBackdrop = 40'000;

/// The rectangle that these two triangles fill, when they are an upright quad that hides what is behind it.
std::optional<Rect> UprightQuad(const GuiDrawList& list, std::span<const uint32_t> indices) {
    // Expects six indices in the pattern 8, 9, 10, 8, 10, 11. Corners 0 and 2 are then opposite
    // each other, and the other two must complete the rectangle. Mirrored or empty quads are
    // refused along with slanted ones.
    const uint32_t first = indices[0];
    if (!std::ranges::equal(indices, std::array{first, first + 1, first + 2, first, first + 2, first + 3}))
        return std::nullopt;
    const auto corners = std::span(list.vertices).subspan(first, 4);
    const Vec2 min = corners[0].position, max = corners[2].position;
    const bool upright = corners[1].position == Vec2(max.x, min.y) && corners[3].position == Vec2(min.x, max.y);
    const bool opaque = std::min(corners[0].color[3], corners[2].color[3]) >= AsGoodAsOpaque;
    if (!upright || !opaque || max.x <= min.x || max.y <= min.y) return std::nullopt;
    return Rect(min, max - min);
}

/// The batch's one colour, premultiplied, when it is nothing but upright pictures that need no mip level. A software
/// driver draws those several times faster.
std::optional<Vec4> PlainTint(const GuiDrawList& list, const GuiBatch& batch) {
    // An empty batch must leave here, as the first index is read below.
    if (!GlStoresBlueFirst || !batch.texture || batch.indexCount == 0) return std::nullopt;
    const TextureLayout& layout = batch.texture->Layout();
    if (layout.Format != TextureFormat::Rgba8 || layout.Filter != TextureFilter::Bilinear ||
        layout.Wrap != TextureWrap::Clamp)
        return std::nullopt;

    const auto indices = std::span(list.indices).subspan(batch.firstIndex, batch.indexCount);
    const GuiVertex& first = list.vertices[indices.front()];
    // Walks the edges between neighbouring indices. The step from one triangle to the next is no
    // edge, so there only the colour counts. An edge 100 pixels wide may span up to 185 texels; an
    // upright edge spans no pixels across, so its u may not change, which rules out pictures
    // turned on their side.
    for (size_t i = 1; i < indices.size(); ++i) {
        const GuiVertex& from = list.vertices[indices[i - 1]];
        const GuiVertex& to = list.vertices[indices[i]];
        const Vec2 texels = glm::abs(to.uv - from.uv) * Vec2(layout.Width, layout.Height);
        const Vec2 most = glm::abs(to.position - from.position) * MostTexelsPerPixel;
        const bool sameTriangle = i % 3 != 0;
        if (to.color != first.color || (sameTriangle && (texels.x > most.x || texels.y > most.y))) return std::nullopt;
    }
    const Vec4 tint = Vec4(first.color[0], first.color[1], first.color[2], first.color[3]) / 255.0f;
    // White with alpha 51 becomes 0.2 in all four parts.
    return Vec4(Vec3(tint) * tint.a, tint.a);
}

}

GlInterface::GlInterface() : mesh(Attributes, sizeof(GuiVertex)) {
    // A bound sampler overrides the filter and wrap of the texture itself. Enlarging needs no
    // setting, since new samplers already use GL_LINEAR for it.
    glSamplerParameteri(plainSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(plainSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::vector<Rect> GlInterface::Backdrops(const GuiDrawList& list) {
    std::vector<Rect> backdrops;
    for (const GuiBatch& batch : list.batches) {
        if (batch.texture && !GlTexture::Bind(*batch.texture).IsOpaque()) continue;
        // Moves on by one triangle, not two, because a quad may follow a single triangle. A window
        // over halves of two quads does not match the index pattern.
        for (uint32_t i = 0; i + 6 <= batch.indexCount; i += 3) {
            const auto quad = UprightQuad(list, std::span(list.indices).subspan(batch.firstIndex + i, 6));
            const Rect rect = quad.value_or(Rect{}).Intersection(batch.clip);
            // Skips a rectangle that lies wholly within one already kept. The size is measured
            // after clipping; 200 by 200 pixels just suffices.
            const auto holdsIt = [&](const Rect& earlier) { return earlier.Intersection(rect).Size() == rect.Size(); };
            if (rect.width * rect.height >= SmallestBackdrop && std::ranges::none_of(backdrops, holdsIt))
                backdrops.push_back(rect);
        }
    }
    return backdrops;
}

void GlInterface::Paint(const GuiDrawList& list, int width, int height) const {
    if (list.batches.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The blend function is not set here; the context's current one applies.
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    // Leaves the vertex array bound, which the draw calls of all batches below rely on.
    mesh.Upload(std::as_bytes(std::span(list.vertices)), list.indices, true);

    const Rect screen(0, 0, width, height);
    for (const GuiBatch& batch : list.batches) {
        const std::optional<Vec4> tint = PlainTint(list, batch);
        const unsigned options = tint ? OptionPlain : batch.texture ? OptionTextured : 0U;
        const GlProgram* program = GlProgram::Use(BuiltInShaders::Interface, options);
        // Without a working program the batch is left out and the rest still painted.
        if (!program) continue;
        if (tint) program->Set("Tint", *tint);
        // Sampler 0 gives the texture its own filtering back after a plain batch.
        glBindSampler(0, tint ? GLuint{plainSampler} : 0);
        // Scale, then offset: on a screen 800 wide, x = 0 goes to -1 and x = 800 to 1. The
        // negative y scale puts 0 at the top.
        program->Set("PixelsToClip", Vec4(2 / screen.width, -2 / screen.height, -1, 1));
        if (batch.texture) GlTexture::Bind(*batch.texture);
        const Rect clip = batch.clip.Intersection(screen);
        // The scissor counts from the bottom: in a window 600 high, a clip from 100 to 150 starts
        // at 450.
        glScissor(int(clip.x), height - int(clip.Bottom()), int(clip.width), int(clip.height));
        GlDrawTriangles(batch.firstIndex, batch.indexCount);
    }
    // A sampler left on the unit would override the filtering of whatever is drawn from it next.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
}

}
