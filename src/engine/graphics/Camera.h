#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Entity.h"
#include "engine/graphics/Texture.h"

#include <optional>

namespace Galeborne {

/// Looks along its entity's forward axis. Screen and viewport points start bottom left.
class Camera final : public Component {
public:
    /// The camera whose picture fills the window: the first one that is enabled and active. Null when there is none.
    static Camera* Main();

    /// x and y in pixels; z is the distance ahead of the camera, negative behind it.
    Vec3 ProjectToScreen(const Vec3& worldPoint) const;
    /// As ProjectToScreen, with x and y from 0 to 1.
    Vec3 ProjectToViewport(const Vec3& worldPoint) const;
    Ray RayThrough(Vec2 screenPoint) const;

    /// Draws what the camera sees into a target texture at once, also while it is disabled. Nothing without a window.
    void RenderInto(const TexturePtr& target);

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    /// Vertical, in degrees.
    float FieldOfView = 60;
    bool Orthographic = false;
    /// Half the height of an orthographic view.
    float OrthographicSize = 5;
    /// Width over height; none follows the screen.
    std::optional<float> Aspect;
    float NearPlane = 0.3f;
    float FarPlane = 1000;
    Color Background{0, 0, 0, 1};
    LayerMask VisibleLayers = AllLayers;
    /// Whether the passes of RenderStage::BeforePostProcessing run.
    bool PostProcessing = true;

private:
    float ActiveAspect() const;
};

}
