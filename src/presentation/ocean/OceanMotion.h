#pragma once

#include "engine/core/Component.h"

namespace Galeborne::Presentation {

/// Lets a floating object bob and roll.
class OceanMotion final : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

    float bobHeight = 0.08f;
    /// Radians a second of game time.
    float bobFrequency = 1.25f;
    /// Degrees.
    float rollAngle = 1.5f;

private:
    float initialLocalHeight = 0;
    float phase = 0;
};

}
