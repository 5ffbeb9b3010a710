#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Galeborne::World {

class NpcShipController;

/// Hides a ship of the local fleet while it is outside the captain's sight.
class NpcVisibilityController : public Component {
public:
    [[nodiscard]] static bool IsVisibleOnRadar(const NpcShipController* target, Vec3 observerPosition);
    [[nodiscard]] bool IsWorldVisible() const { return visible; }

    void OnFrame() override;

private:
    bool visible = true;
    float nextCheck = 0;
};

}
