#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/graphics/Mesh.h"

namespace Galeborne {
class SkinnedVisual;
}

namespace Galeborne::Presentation {

/// Draws the dragon's animated skin as a plain mesh, baked at a limited rate, turned head first and sized.
class DragonFlightVisual final : public Component {
public:
    void Initialize(SkinnedVisual& skin, Entity& displayRoot);
    /// Where the flame starts; `fallback` when the model has no head bone.
    Vec3 MouthPosition(const Vec3& fallback) const;

    void OnLateFrame() override;

private:
    Quat FlightHeadingCorrection(const SkinnedVisual& skin, const Entity& displayRoot);

    Handle<SkinnedVisual> source;
    Handle<Entity> surfaceTransform;
    Handle<Entity> mouth;
    MeshPtr mesh;
    double nextFrame = 0;
};

}
