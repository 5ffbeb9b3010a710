#pragma once

#include "engine/core/Entity.h"
#include "online/avatar/NetworkHealthDisplay.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "world/PlayerShip.h"

// For the sources of NetworkPlayerAvatar alone. Every time here is unscaled time.

namespace Galeborne::World {
class ClickToMoveShip;
}

namespace Galeborne::Online {

using World::PlayerShipComponent;

inline constexpr Color RewardToastColor{0.35f, 1, 0.58f, 1};

/// A request that the server read something again. One that the server would refuse as too early waits, so that the
/// last change is never the one that it misses.
struct PendingRefresh {
    bool wanted = false;
    double nextAt = 0;
};

/// What the owning client remembers of the scene's player ship and of what it has told the server.
struct AvatarOwnerState {
    /// Set while the ship is bound.
    Handle<World::ClickToMoveShip> localMovement;

    std::uint32_t lastSubmittedDestinationRevision = 0;
    bool lastSubmittedCebe = false;
    std::string lastSubmittedDesign;
    double nextDestinationSubmit = 0;
    double nextSubmit = 0;
    double nextCebeSubmit = 0;
    double nextDesignSubmit = 0;
    double nextRespawnSubmit = 0;
    double nextBonusSubmit = 0;
    PendingRefresh upgradeRefresh;
    PendingRefresh questRefresh;
    PendingRefresh fleetRefresh;

    /// -1 before the first.
    float lastAppliedNetworkHealth = -1;
    float lastAppliedMaximumHealth = -1;
    NetworkHealthDisplay healthDisplay;
    double nextNetworkDamageSoundAt = 0;
    /// The broadside last asked for mends its target, so its result is no damage dealt.
    bool healingBroadside = false;
    bool lastLocalSunk = false;
    bool observedLocalAliveForSinking = false;
};

}
