/*
 * Declares the boarding component: queries that a display can poll, and TryStartBoarding, which
 * makes an attempt. That call returns nothing; a refusal or a result is read from Status.
 */
#pragma once

#include "combat/rules/BoardingRules.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace Galeborne::World {
class NpcShipController;
}

namespace Galeborne::Combat {

class Damageable;

/// Boards the gunnery's target: asks the server for a networked ship, and settles a local one itself.
class BoardingController : public Component {
public:
    static constexpr float BoardingDistance = BoardingRules::Distance;
    static constexpr float RequiredContribution = BoardingRules::RequiredContribution;
    static constexpr float Cooldown = 15; ///< Unscaled seconds.

    [[nodiscard]] static int CalculateNpcProtection(const World::NpcShipController& npc);

    [[nodiscard]] bool IsReady() const;
    // Zero once boarding is possible again.
    [[nodiscard]] float CooldownRemaining() const;
    [[nodiscard]] int SelectedTargetProtection() const;
    [[nodiscard]] const std::string& Status() const { return status; }

    void TryStartBoarding();
    void ApplyServerResult(bool success, int power, int protection, int piratesLost, int rewardGold);

private:
    [[nodiscard]] Damageable* Target() const;
    [[nodiscard]] bool InReach(const Damageable& target) const;
    // Empty when nothing stands in the way, otherwise the message for the captain.
    [[nodiscard]] std::optional<std::string> LocalRefusal(const Damageable* target) const;
    // Expects that LocalRefusal has passed for this ship.
    void BoardLocally(World::NpcShipController& npc);

    // A moment on the clock of Clock::UnscaledTime, not a duration.
    float cooldownUntil = 0;
    std::string status = "Hedefi zayıflatıp E ile ele geçir.";
};

}
