#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Galeborne {
class ParticleEmitter;
}

namespace Galeborne::Presentation {

/// Foam and spray behind a ship, driven by the speed that it measures itself.
class ShipWakeEffect final : public Component {
public:
    /// Units a second.
    static constexpr float StartSpeed = 0.32f;
    /// A faster step is a jump, and counts as standing still.
    static constexpr float TeleportSpeed = 45;

    /// Null without an owner or in a headless process. Without a visual parent the wake hangs under the owner.
    static ShipWakeEffect* Ensure(Entity* owner, Entity* visualParent);

    bool IsRenderVisible() const { return renderVisible; }
    void SetRenderVisible(bool visible);
    void SetRenderParent(Entity* parent);

    /// Smoothed, in units a second; 0 while the wake is hidden.
    float Speed() const { return smoothedSpeed; }

    void OnEnable() override;
    void OnLateFrame() override;

private:
    void Build();
    void PlaceAtStern();
    void ResetSpeed();

    Handle<Entity> renderParent;
    Handle<Entity> effectRoot;
    Handle<ParticleEmitter> foam;
    Handle<ParticleEmitter> spray;
    Vec3 previousPosition{0};
    float smoothedSpeed = 0;
    bool renderVisible = true;
};

}
