#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

#include <vector>

namespace Galeborne {
class MeshVisual;
}

namespace Galeborne::Presentation {

/// Keeps the chart from which the water takes its shallows and surf: for each point of the region, how far the
/// nearest shore is. A shore is wherever scenery breaks the surface, so any island model gets one.
class OceanShoreline final : public Component {
public:
    /// The chart knows distances up to this.
    static constexpr float Reach = 20;

    explicit OceanShoreline(Material& water);

    void OnLateFrame() override;

private:
    void Redraw(const std::vector<const MeshVisual*>& scenery);

    TexturePtr chart;
    /// Where the scenery stood when the chart was drawn.
    std::vector<Vec3> chartedCenters;
};

}
