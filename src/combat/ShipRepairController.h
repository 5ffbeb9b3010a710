#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <limits>
#include <string>

namespace Galeborne::Combat {

class Damageable;

/// Repairs a ship that lies still, unharmed and silent. Online it only mirrors the server's repair.
class ShipRepairController : public Component {
public:
    static constexpr float NormalRepairPulseInterval = 5;
    static constexpr float DamageRepairDelay = 5;

    [[nodiscard]] bool IsNormalRepairing() const { return repairing; }
    [[nodiscard]] float RepairLockRemaining() const;
    [[nodiscard]] int CrewLevel() const { return crewLevel; }
    [[nodiscard]] std::string StatusText() const;

    /// The offline request. Asking again only renews it.
    void ToggleNormalRepair();
    void ApplyCrewUpgrade(int level, float repairRate);

    /// The server's state for the local ship, with the repair sound.
    void ApplyLocalNetworkNormalRepair(bool active, float lockRemaining);
    /// The same for another captain's ship, in silence.
    void ApplyNetworkNormalRepair(bool active, float lockRemaining);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    static constexpr float Never = -std::numeric_limits<float>::infinity();

    void CancelRepair(float nextPulse);
    void RepairOffline(Damageable& health);
    void UpdateRepairSound() const;

    float normalRepairPerSecond = 0.02f; ///< The share of the maximum health in one pulse.
    int crewLevel = 1;
    Vec3 previousPosition{};
    float lastDamageTime = Never;
    float nextNormalRepairPulse = 0;
    bool normalRepairRequested = false;
    bool repairing = false;
    bool networkControlled = false;
    bool controlsLocalRepairAudio = false;
};

}
