#pragma once

#include "engine/core/Rect.h"
#include "engine/desktop/GlTargets.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/RenderPass.h"

namespace Galeborne {

class Sun;

/// Draws what cameras see: shadows, opaque and transparent things, and the passes of the render features.
class GlRenderer final : public RenderDevice, private RenderCommands {
public:
    GlRenderer();

    /// Fills the window with the main camera's picture, drawn at `scale` times its size. No work is spent behind the
    /// `hidden` rectangles, which are in the window's pixels from the top left.
    void RenderToWindow(int width, int height, float scale, std::vector<Rect> hidden = {});
    void RenderInto(const Camera& camera, const TexturePtr& target) override;

private:
    struct Transient {
        TexturePtr Image;
        bool InUse = false;
    };

    void Render(const Camera& camera, const CameraTarget& target, const RenderSettings& settings,
                std::span<const Rect> hidden = {});
    std::optional<Mat4> PrepareShadows(const Sun* sun, const RenderSettings& settings);
    void UploadFrameConstants(const Sun* sun, const std::optional<Mat4>& shadowVolume, float shadowDistance) const;
    void Draw(const DrawItem& item) const;
    /// Runs the current program over the whole framebuffer, with the source on unit 0.
    void Cover(GLuint framebuffer, int width, int height, GLuint source) const;

    const Camera& View() const override { return *view; }
    TextureLayout TargetLayout() const override;
    TexturePtr TransientTexture(const TextureLayout& layout) override;
    void CopyColor(const TexturePtr& destination) override;
    void CopyDepth(const TexturePtr& destination) override;
    void Dispatch(const Shader& kernel, const ShaderParameters& parameters, int groupsX, int groupsY) override;
    void GenerateMipmaps(const TexturePtr& texture) override;
    void DrawMesh(const Mesh& mesh, const Material& material) override;
    void DrawProcedural(int vertexCount, const Material& material) override;

    GlBuffer frameConstants;
    GlVertexArray noVertices;
    std::optional<CameraTarget> windowTarget;
    std::optional<ShadowMap> shadowMap;
    std::vector<Transient> transients;

    // Of the picture that is being drawn.
    const Camera* view = nullptr;
    const CameraTarget* activeTarget = nullptr;
    unsigned shadowOptions = 0;
};

}
