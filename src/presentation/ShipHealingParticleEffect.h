#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Galeborne {
class ParticleEmitter;
}

namespace Galeborne::Combat {
class ShipRepairController;
}

namespace Galeborne::Presentation {

/// A ring of rising sparks around a ship while its repair controller repairs.
class ShipHealingParticleEffect final : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    Handle<Combat::ShipRepairController> repair;
    Handle<ParticleEmitter> particles;
};

}
