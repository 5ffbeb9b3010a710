#pragma once

#include "engine/graphics/RenderPass.h"
#include "presentation/ocean/PelagorSettings.h"

namespace Galeborne::Presentation {

/// A pass that keeps its own copy of what it needs from the settings, and renews it when they are validated.
class PelagorPass : public RenderPass {
public:
    using RenderPass::RenderPass;
    ~PelagorPass() override;

    void FetchSettings(std::shared_ptr<PelagorSettings> settings);

private:
    virtual void FetchProperties(const PelagorSettings& settings) = 0;

    std::shared_ptr<PelagorSettings> m_Settings;
};

/// Computes the scroll map: the moving layers blended into one mip-mapped tile.
class PelagorScrollPass final : public PelagorPass {
public:
    PelagorScrollPass() : PelagorPass(RenderStage::BeforeOpaque) {}

    void Record(RenderCommands& commands, FrameContext& frame) override;

private:
    static constexpr int k_GroupX = 32;
    static constexpr int k_GroupY = 32;

    void FetchProperties(const PelagorSettings& settings) override;

    ShaderPtr m_Shader;
    TexturePtr m_ScrollArray;
    TextureFormat m_ScrollFormat = TextureFormat::Rgba16Float;
    std::vector<Vec4> m_ScrollArrayST;
    int m_ScrollCount = 0;
    int m_Resolution = 0;
    int m_MipLevel = 0;
    TexturePtr scrollRT;
};

/// Draws the water over copies of the camera's colour and depth.
class PelagorSurfacePass final : public PelagorPass {
public:
    PelagorSurfacePass() : PelagorPass(RenderStage::AfterTransparent) {}

    void Record(RenderCommands& commands, FrameContext& frame) override;

private:
    void FetchProperties(const PelagorSettings& settings) override;

    MaterialPtr m_Material;
    MeshPtr m_Mesh;
    Vec4 m_ScrollST{1, 1, 0, 0};
    float m_SeaLevel = 0;
    float m_DisplaceHeight = 1;
};

/// Tints the whole picture for a camera that has dived.
class PelagorUnderwaterPass final : public PelagorPass {
public:
    PelagorUnderwaterPass() : PelagorPass(RenderStage::BeforePostProcessing) {}

    void Record(RenderCommands& commands, FrameContext& frame) override;

private:
    void FetchProperties(const PelagorSettings& settings) override;

    MaterialPtr m_Material;
    Vec2 m_ScrollST{1};
    float m_SeaLevel = 0;
    float m_DisplaceHeight = 1;
};

}
