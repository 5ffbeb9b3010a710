/*
 * Drives height and roll from one sine wave. The resting height is stored at creation, so each
 * frame sets the height afresh and no drift builds up.
 */
#include "presentation/ocean/OceanMotion.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"

namespace Galeborne::Presentation {

void OceanMotion::OnCreate() {
    initialLocalHeight = Owner().LocalPosition().y;
    // A random start keeps objects from bobbing in step.
    phase = Random::Float(0, 2 * Math::Pi);
}

void OceanMotion::OnFrame() {
    const float swing = std::sin(Clock::Time() * bobFrequency + phase);
    const Vec3 position = Owner().LocalPosition();
    const Vec3 angles = Math::EulerAngles(Owner().LocalRotation());
    Owner().SetLocalPosition({position.x, initialLocalHeight + swing * bobHeight, position.z});
    Owner().SetLocalRotation(Math::Euler(angles.x, angles.y, swing * rollAngle));
}

}
