#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

#include <optional>
#include <utility>
#include <vector>

namespace Galeborne {
class Renderer;
}
namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::Online {

class NetworkPlayerAvatar;

/// Hides the local ship while it is sunk, shows the respawn panel, and keeps the protections that follow a respawn.
/// All its times are unscaled seconds.
class PlayerRespawnController : public Component {
public:
    static constexpr float ManualDelay = 5.0f;
    static constexpr float AutoDelay = 30.0f;
    static constexpr float SpawnHealth = 0.2f;
    static constexpr float ProtectionDuration = 15.0f;
    static constexpr float BattlePointProtectionDuration = 90.0f;

    [[nodiscard]] bool IsWaiting() const { return waiting || networkWaiting; }
    [[nodiscard]] float RespawnAvailableIn() const;
    [[nodiscard]] float SpawnProtectionRemaining() const;
    [[nodiscard]] bool HasBattlePointProtection() const;
    [[nodiscard]] float BattlePointProtectionRemaining() const;

    void BeginNetworkRespawn(NetworkPlayerAvatar* avatar, bool animateSinking);
    void CompleteNetworkRespawn();
    /// Online this only asks the server.
    void Respawn();

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;

private:
    void OnDied();
    void OnFired();
    void RespawnLocally();
    void HideShip(bool animateSinking);
    void ShowShip();
    void SetControlsEnabled(bool enabled);

    Handle<Combat::Damageable> health;
    Handle<NetworkPlayerAvatar> networkAvatar;
    float diedAt = 0;
    float protectionEnds = 0;
    float battlePointProtectionEnds = 0;
    bool waiting = false;
    bool networkWaiting = false;
    /// While the ship is hidden: its renderers, each with whether it was shown.
    std::optional<std::vector<std::pair<Handle<Renderer>, bool>>> sunkRenderers;
};

}
