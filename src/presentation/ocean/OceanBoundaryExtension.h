#pragma once

#include "engine/core/Component.h"

namespace Galeborne::Presentation {

/// Frames the region: a thin pale band at its edge, and black beyond.
class OceanBoundaryExtension final : public Component {
public:
    static constexpr float BoundaryHalfSize = 180;

    /// Start-up hook: adds the component to "Ocean".
    static void Install();

    void OnStart() override;
    void OnDestroy() override;

private:
    Handle<Entity> continuation;
};

}
