#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/Texture.h"

#include <deque>
#include <vector>

namespace Galeborne::Presentation {

/// Writes into the ocean's chart the water that moving ships have churned, which widens and calms behind them.
class OceanTrails final : public Component {
public:
    explicit OceanTrails(TexturePtr chart) : chart(std::move(chart)) {}

    void OnLateFrame() override;

private:
    struct Eddy {
        Vec3 Position;
        Vec3 Starboard;
        float Strength;
        double BornAt;
    };

    void Redraw(double now);
    void Churn(std::span<uint8_t> bytes, Vec3 center, float radius, float strength);

    TexturePtr chart;
    /// Oldest first.
    std::deque<Eddy> eddies;
    /// The chart's bytes that are not calm.
    std::vector<size_t> churned;
    double nextEddies = 0;
};

}
