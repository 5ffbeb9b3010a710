#pragma once

#include "engine/core/Entity.h"

namespace Galeborne::World {

/// Keeps the game camera above and behind the captain's ship at a fixed angle, with zoom and a free pan.
class IsometricCameraController : public Component {
public:
    Vec3 offset{0, 31, -24.5f};
    /// Per second.
    float followSharpness = 7.0f;
    float minimumFieldOfView = 24.0f;
    float maximumFieldOfView = 65.0f;
    /// Degrees for each notch of the wheel.
    float zoomSensitivity = 5.0f;
    float freeCameraSpeed = 18.0f;
    float fastMoveMultiplier = 2.5f;

    /// The controller on the main camera, or null.
    [[nodiscard]] static IsometricCameraController* OnMainCamera();

    /// 0 is the widest view and 1 the closest.
    [[nodiscard]] float NormalizedZoom() const;
    void SetNormalizedZoom(float value);

    [[nodiscard]] Entity* Target() const { return target.Get(); }
    void SetTarget(Entity* newTarget) { target = newTarget; }
    void RecenterOnTarget(bool immediate);
    void PanToWorldPoint(Vec3 worldPoint);

    [[nodiscard]] static Vec2 KeyboardPanDirection(bool left, bool right, bool down, bool up);

protected:
    void OnLateFrame() override;

private:
    void ReadFreeCameraKeys();
    void SetFreeFocus(Vec3 point);
    void ApplyPose(Vec3 focus, bool smooth);

    Handle<Entity> target;
    Vec3 freeFocusPoint{0};
    bool freeCameraActive = false;
};

}
