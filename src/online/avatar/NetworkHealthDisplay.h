#pragma once

#include "online/avatar/AvatarProtocol.h"

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Online {

/// Shows a ship's synchronised health on a client: on its health component, and as floating numbers.
class NetworkHealthDisplay {
public:
    void UpdateNetworkHealthVisual(const AvatarState& ship, Combat::Damageable* displayTarget);

private:
    /// Hit points; none before the first display.
    std::optional<float> lastDisplayedNetworkHealth;
    std::uint32_t lastDisplayedRepairPulseSerial = 0;
};

/// Seconds until the server lets the ship repair.
[[nodiscard]] float RepairLockRemaining(const AvatarState& ship);

}
