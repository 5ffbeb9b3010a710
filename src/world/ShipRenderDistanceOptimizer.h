#pragma once

#include "engine/core/Entity.h"

#include <vector>

namespace Galeborne {
class Renderer;
}

namespace Galeborne::World {

/// Turns a ship's shadows off while it is far from the captain.
class ShipRenderDistanceOptimizer : public Component {
public:
    static constexpr float FullShadowDistance = 28.0f;

    /// Looks after the renderers under `visualRoot`, or under the owner. Null in a headless process.
    static ShipRenderDistanceOptimizer* Ensure(Entity& owner, Entity* visualRoot = nullptr);
    [[nodiscard]] static bool ShouldUseFullShadows(Vec3 observerPosition, Vec3 targetPosition);

protected:
    void OnFrame() override;

private:
    struct Original {
        Handle<Renderer> renderer;
        bool casts;
        bool receives;
    };

    void Configure(Entity& visualRoot);
    void ApplyShadows(bool full);

    std::vector<Original> originals;
    float nextUpdate = 0;
    bool fullShadows = true;
};

}
