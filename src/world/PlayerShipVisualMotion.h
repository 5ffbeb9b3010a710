#pragma once

#include "engine/core/Entity.h"

namespace Galeborne::World {

/// Lets a ship's model trail and lean a little behind the ship, whose own pose turns and jumps at once.
class PlayerShipVisualMotion : public Component {
public:
    /// To be called once the model has been fitted: the pose that it then has is its rest pose.
    static void Attach(Entity& visual);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void ResetPose();

    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 previousPosition{0};
    /// In world space.
    Vec3 positionOffset{0};
    /// Degrees.
    float previousHeading = 0;
    float heading = 0;
    float turnLean = 0;
};

}
