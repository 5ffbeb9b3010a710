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

/// The batch's one colour, premultiplied, when it is nothing but upright pictures that need no mip level. A software
/// driver draws those several times faster.
std::optional<Vec4> PlainTint(const GuiDrawList& list, const GuiBatch& batch) {
    if (!GlStoresBlueFirst || !batch.texture || batch.indexCount == 0) return std::nullopt;
    const TextureLayout& layout = batch.texture->Layout();
    if (layout.Format != TextureFormat::Rgba8 || layout.Filter != TextureFilter::Bilinear ||
        layout.Wrap != TextureWrap::Clamp)
        return std::nullopt;

    const auto indices = std::span(list.indices).subspan(batch.firstIndex, batch.indexCount);
    const GuiVertex& first = list.vertices[indices.front()];
    for (size_t i = 1; i < indices.size(); ++i) {
        const GuiVertex& from = list.vertices[indices[i - 1]];
        const GuiVertex& to = list.vertices[indices[i]];
        const Vec2 texels = glm::abs(to.uv - from.uv) * Vec2(layout.Width, layout.Height);
        const Vec2 most = glm::abs(to.position - from.position) * MostTexelsPerPixel;
        const bool sameTriangle = i % 3 != 0;
        if (to.color != first.color || (sameTriangle && (texels.x > most.x || texels.y > most.y))) return std::nullopt;
    }
    const Vec4 tint = Vec4(first.color[0], first.color[1], first.color[2], first.color[3]) / 255.0f;
    return Vec4(Vec3(tint) * tint.a, tint.a);
}

}

GlInterface::GlInterface() : mesh(Attributes, sizeof(GuiVertex)) {
    glSamplerParameteri(plainSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(plainSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(plainSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool GlInterface::HidesWorld(const GuiDrawList& list, int width, int height) {
    const auto coversScreen = [&](Vec2 min, Vec2 max) {
        return min.x <= 0 && min.y <= 0 && max.x >= float(width) && max.y >= float(height);
    };
    return std::ranges::any_of(list.batches, [&](const GuiBatch& batch) {
        if (batch.indexCount < 6 || !coversScreen(batch.clip.Position(), batch.clip.Position() + batch.clip.Size()))
            return false;
        // A backdrop is the first quad of its batch, and these are its opposite corners.
        const GuiVertex& first = list.vertices[list.indices[batch.firstIndex]];
        const GuiVertex& last = list.vertices[list.indices[batch.firstIndex + 2]];
        return coversScreen(first.position, last.position) && first.color[3] == 255 &&
               (!batch.texture || GlTexture::Bind(*batch.texture).IsOpaque());
    });
}

void GlInterface::Paint(const GuiDrawList& list, int width, int height) const {
    if (list.batches.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    mesh.Upload(std::as_bytes(std::span(list.vertices)), list.indices, true);

    const Rect screen(0, 0, width, height);
    for (const GuiBatch& batch : list.batches) {
        const std::optional<Vec4> tint = PlainTint(list, batch);
        const unsigned options = tint ? OptionPlain : batch.texture ? OptionTextured : 0U;
        const GlProgram* program = GlProgram::Use(BuiltInShaders::Interface, options);
        if (!program) continue;
        if (tint) program->Set("Tint", *tint);
        glBindSampler(0, tint ? GLuint{plainSampler} : 0);
        program->Set("PixelsToClip", Vec4(2 / screen.width, -2 / screen.height, -1, 1));
        if (batch.texture) GlTexture::Bind(*batch.texture);
        const Rect clip = batch.clip.Intersection(screen);
        glScissor(int(clip.x), height - int(clip.Bottom()), int(clip.width), int(clip.height));
        GlDrawTriangles(batch.firstIndex, batch.indexCount);
    }
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
}

}
