/*
 * Owns the three water passes and decides for each camera whether they run. Validate hands one
 * shared settings object to all of them, and AddPasses queues them together or not at all, since
 * the later passes read what the earlier ones leave in the frame.
 */
#include "presentation/ocean/PelagorRenderFeature.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"

namespace Galeborne::Presentation {

namespace {

bool SeesSurface(const Camera& camera, const PelagorSettings& settings) {
    const Bounds flat = settings.SurfaceMesh->LocalBounds();
    // The mesh is flat and lies at height 0, so its box is raised to the sea level and thickened
    // by one wave height each way.
    const Bounds waves = Bounds::Around(flat.Center() + Axis::Up * settings.SeaLevel,
                                        flat.Size() + Axis::Up * (2 * settings.DisplaceHeight));
    // A submerged camera needs the underwater tint even when it looks away from the surface.
    const bool submerged = camera.Owner().Position().y < waves.max.y;
    return submerged || Frustum(camera.ProjectionMatrix() * camera.ViewMatrix()).Touches(waves);
}

}

PelagorRenderFeature::PelagorRenderFeature(std::shared_ptr<PelagorSettings> settings) {
    // The passes stay null, which makes Validate return early and leaves AddPasses without
    // settings.
    if (!settings) return;
    m_ScrollPass = std::make_unique<PelagorScrollPass>();
    m_SurfacePass = std::make_unique<PelagorSurfacePass>();
    m_UnderwaterPass = std::make_unique<PelagorUnderwaterPass>();
    Validate(std::move(settings));
}

void PelagorRenderFeature::Validate(std::shared_ptr<PelagorSettings> settings) {
    if (!m_ScrollPass) return;
    m_Settings = std::move(settings);
    m_ScrollPass->FetchSettings(m_Settings);
    m_SurfacePass->FetchSettings(m_Settings);
    m_UnderwaterPass->FetchSettings(m_Settings);
}

void PelagorRenderFeature::AddPasses(const Camera& camera, std::vector<RenderPass*>& passes) {
    if (m_Settings && SeesSurface(camera, *m_Settings))
        passes.insert(passes.end(), {m_ScrollPass.get(), m_SurfacePass.get(), m_UnderwaterPass.get()});
}

}
