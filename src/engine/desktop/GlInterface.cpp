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

}

GlInterface::GlInterface() : mesh(Attributes, sizeof(GuiVertex)) {}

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
        const GlProgram* program = GlProgram::Use(BuiltInShaders::Interface, batch.texture ? OptionTextured : 0U);
        if (!program) continue;
        program->Set("PixelsToClip", Vec4(2 / screen.width, -2 / screen.height, -1, 1));
        if (batch.texture) GlTexture::Bind(*batch.texture);
        const Rect clip = batch.clip.Intersection(screen);
        glScissor(int(clip.x), height - int(clip.Bottom()), int(clip.width), int(clip.height));
        GlDrawTriangles(batch.firstIndex, batch.indexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

}
