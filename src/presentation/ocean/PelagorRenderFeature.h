#pragma once

#include "presentation/ocean/PelagorPasses.h"

namespace Galeborne::Presentation {

/// Adds the ocean's three passes to the frame of every camera that has the sea in view.
class PelagorRenderFeature final : public RenderFeature {
public:
    /// Without settings it never adds a pass.
    explicit PelagorRenderFeature(std::shared_ptr<PelagorSettings> settings);

    /// Has the passes follow these settings in place of the old.
    void Validate(std::shared_ptr<PelagorSettings> settings);
    void AddPasses(const Camera& camera, std::vector<RenderPass*>& passes) override;

private:
    std::shared_ptr<PelagorSettings> m_Settings;
    std::unique_ptr<PelagorScrollPass> m_ScrollPass;
    std::unique_ptr<PelagorSurfacePass> m_SurfacePass;
    std::unique_ptr<PelagorUnderwaterPass> m_UnderwaterPass;
};

}
