/*
 * Keeps the last reported state of a remote ship apart from the pose at which it is drawn. Apply
 * overwrites the target pose and OnFrame lets the entity follow, so the entity's position trails
 * the report unless the snapshot was applied as immediate.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "online/session/IRealtimePlayerService.h"

#include <string>

namespace Galeborne::Combat {
class Damageable;
}
namespace Galeborne::UI {
class WorldHealthBar;
}

namespace Galeborne::Online {

/// Another captain as a realtime player service reports him, gliding from one snapshot to the next.
class RemotePlayerProxy : public Component {
public:
    // A rate per second: at 8, half of the remaining gap is closed in about 0.09 seconds.
    static constexpr float InterpolationSpeed = 8.0f;

    void Initialize(const NetworkPlayerSnapshot& snapshot);
    void Apply(const NetworkPlayerSnapshot& snapshot, bool immediate);
    // Membership is looked up only in Initialize and Apply leaves it alone, so later changes must
    // come through here.
    void SetGroupMember(bool member) { groupMember = member; }

    [[nodiscard]] const std::string& PlayerId() const { return playerId; }
    [[nodiscard]] const std::string& Nickname() const { return nickname; }
    [[nodiscard]] const std::string& MapId() const { return mapId; }
    /// Unscaled time.
    [[nodiscard]] float LastSeenAt() const { return lastSeenAt; }
    [[nodiscard]] bool IsGroupMember() const { return groupMember; }
    [[nodiscard]] bool NewCaptain() const { return newCaptain; }
    // Without a health component, as before Initialize, this reads 0.
    [[nodiscard]] float NormalizedHealth() const;

    void OnFrame() override;

private:
    void BuildTemporaryShip(const std::string& displayName);

    std::string playerId;
    std::string nickname;
    std::string mapId;
    float lastSeenAt = 0;
    bool groupMember = false;
    bool newCaptain = false;
    Vec3 targetPosition{0, 0, 0};
    Quat targetRotation{1, 0, 0, 0};
    Handle<Combat::Damageable> health;
    Handle<UI::WorldHealthBar> worldBar;
};

}
