/*
 * Records the three steps that draw the water. The scroll pass computes a tiling map and leaves it
 * in the frame context; the surface pass creates the colour and depth copies there and draws the
 * mesh; the underwater pass reuses both, so it has to run after the other two. Each pass works
 * from fields that FetchProperties filled, so an edit of the settings takes effect only once
 * OnUpdate is raised.
 */
#include "presentation/ocean/PelagorPasses.h"

#include "engine/core/Clock.h"
#include "engine/graphics/Camera.h"

namespace Galeborne::Presentation {

namespace {

struct ScrollGlobalData {
    TexturePtr scrollMap;
};

// The surface pass creates these textures; PrepareMaterial refills them before each of the two
// draws.
struct ScreenCopyPassData {
    TexturePtr sceneColor;
    TexturePtr sceneDepth;
};

/// Copies the camera's picture as it is now, and gives the material all that both water shaders read.
void PrepareMaterial(Material& material, RenderCommands& commands, FrameContext& frame, float seaLevel,
                     float displaceHeight, Vec4 scrollST) {
    // The copies are taken anew on each call, so the underwater pass gets a picture that already
    // contains the water.
    const auto& copies = frame.Get<ScreenCopyPassData>();
    commands.CopyColor(copies.sceneColor);
    commands.CopyDepth(copies.sceneDepth);
    material.Parameters["_SeaLevel"] = seaLevel;
    material.Parameters["_DisplaceHeight"] = displaceHeight;
    material.Parameters["_ScrollMap_ST"] = scrollST;
    material.Parameters["_ScrollMap"] = frame.Get<ScrollGlobalData>().scrollMap;
    material.Parameters["_SourceColor"] = copies.sceneColor;
    material.Parameters["_SourceDepth"] = copies.sceneDepth;
}

}

PelagorPass::~PelagorPass() {
    // The handler captures this pass, and the shared settings can outlive it.
    if (m_Settings) m_Settings->OnUpdate.Unsubscribe(this);
}

void PelagorPass::FetchSettings(std::shared_ptr<PelagorSettings> settings) {
    if (m_Settings) m_Settings->OnUpdate.Unsubscribe(this);
    m_Settings = std::move(settings);
    if (!m_Settings) return;
    // The event reports later edits only, so the current values are fetched at once as well.
    m_Settings->OnUpdate.Subscribe(this, [this] { FetchProperties(*m_Settings); });
    FetchProperties(*m_Settings);
}

void PelagorScrollPass::FetchProperties(const PelagorSettings& settings) {
    m_Shader = settings.ScrollShader;
    m_ScrollArray = settings.ScrollArray;
    m_ScrollFormat = settings.ScrollFormat;
    m_ScrollArrayST = settings.ScrollArrayST;
    m_ScrollCount = m_ScrollArray->Layout().Layers;
    m_Resolution = static_cast<int>(settings.ScrollResolution);
    const int ratio = m_ScrollArray->Width() / m_Resolution;
    m_MipLevel = ratio > 0 ? std::min(ratio, m_ScrollArray->MipCount()) - 1 : 0;
}

void PelagorScrollPass::Record(RenderCommands& commands, FrameContext& frame) {
    const TextureLayout layout{.Width = m_Resolution,
                               .Height = m_Resolution,
                               .Format = m_ScrollFormat,
                               .Wrap = TextureWrap::Repeat,
                               .Mipmaps = true};
    // The target is kept from frame to frame and made anew only when the resolution or format has
    // changed.
    if (!scrollRT || scrollRT->Layout() != layout) scrollRT = Texture::CreateTarget(layout);
    frame.Get<ScrollGlobalData>().scrollMap = scrollRT;

    const ShaderParameters parameters{
        {"_ScrollArray_ST", m_ScrollArrayST},
        {"_ScrollCount", m_ScrollCount},
        {"_Time", Clock::Time()},
        {"_ScrollArray", m_ScrollArray},
        {"_ScrollResolution", m_Resolution},
        {"_MipLevel", m_MipLevel},
        {"_ScrollMap", scrollRT},
    };
    // A resolution of 512 gives 512 / 32 = 16 groups each way. The division drops a remainder, so
    // resolutions must be multiples of 32, as all values of MapResolution are.
    commands.Dispatch(*m_Shader, parameters, m_Resolution / k_GroupX, m_Resolution / k_GroupY);
    // The smaller mips are derived from the level just computed, so this has to follow the
    // dispatch.
    commands.GenerateMipmaps(scrollRT);
}

void PelagorSurfacePass::FetchProperties(const PelagorSettings& settings) {
    m_Material = settings.SurfaceMaterial;
    m_Mesh = settings.SurfaceMesh;
    m_ScrollST = settings.ScrollST;
    m_SeaLevel = settings.SeaLevel;
    m_DisplaceHeight = settings.DisplaceHeight;
}

void PelagorSurfacePass::Record(RenderCommands& commands, FrameContext& frame) {
    auto& copies = frame.Get<ScreenCopyPassData>();
    TextureLayout layout = commands.TargetLayout();
    copies.sceneColor = commands.TransientTexture(layout);
    // The depth copy has the size of the camera's target but holds a single float for each texel.
    layout.Format = TextureFormat::R32Float;
    copies.sceneDepth = commands.TransientTexture(layout);

    PrepareMaterial(*m_Material, commands, frame, m_SeaLevel, m_DisplaceHeight, m_ScrollST);
    commands.DrawMesh(*m_Mesh, *m_Material);
}

void PelagorUnderwaterPass::FetchProperties(const PelagorSettings& settings) {
    m_Material = settings.UnderwaterMaterial;
    // Only the scale fits in the two components; Record fills in an offset of zero.
    m_ScrollST = settings.ScrollST;
    m_SeaLevel = settings.SeaLevel;
    m_DisplaceHeight = settings.DisplaceHeight;
}

void PelagorUnderwaterPass::Record(RenderCommands& commands, FrameContext& frame) {
    // Above the highest wave the shader changes no pixel, and two copies and a full-screen draw are saved.
    if (commands.View().Owner().Position().y > m_SeaLevel + m_DisplaceHeight) return;
    PrepareMaterial(*m_Material, commands, frame, m_SeaLevel, m_DisplaceHeight, Vec4(m_ScrollST, 0, 0));
    // Six vertices without a mesh make the two triangles that cover the screen.
    commands.DrawProcedural(6, *m_Material);
}

}
