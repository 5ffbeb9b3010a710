#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

#include <vector>

namespace Galeborne {
class MeshVisual;
}

namespace Galeborne::Presentation {

/// Writes into the ocean's chart how far the nearest shore is, from which the water takes its shallows and surf.
/// A shore is wherever scenery breaks the surface, so any island model gets one.
class OceanShoreline final : public Component {
public:
    /// The chart knows distances up to this.
    static constexpr float Reach = 20;

    explicit OceanShoreline(TexturePtr chart) : chart(std::move(chart)) {}

    void OnLateFrame() override;

private:
    void Redraw(const std::vector<const MeshVisual*>& scenery);

    TexturePtr chart;
    /// Where the scenery stood when the chart was drawn.
    std::vector<Vec3> chartedCenters;
};

}
