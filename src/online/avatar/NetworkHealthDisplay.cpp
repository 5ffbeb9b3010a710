/*
 * Compares each replicated health state with the health shown the time before, turns the
 * difference into a floating number and then hands the state to the ship's health component. A
 * small helper beside it turns the end of the server's repair lock into seconds left.
 */
#include "online/avatar/NetworkHealthDisplay.h"

#include "combat/Damageable.h"
#include "engine/net/Time.h"
#include "presentation/FloatingDamageText.h"

namespace Galeborne::Online {

void NetworkHealthDisplay::UpdateNetworkHealthVisual(const AvatarState& ship, Combat::Damageable* displayTarget) {
    constexpr float SmallestShown = 0.5f;
    if (!ship.serverInitialized || !displayTarget) return;

    const float health = ship.maximumHealth * Math::Clamp01(ship.normalizedHealth);
    // The first display compares health with itself, so it shows no number. With a maximum of
    // 2000, a fall from 0.8 to 0.75 is 1600 to 1500 and shows 100.
    const float change = health - lastDisplayedNetworkHealth.value_or(health);
    if (change < -SmallestShown) Presentation::FloatingDamageText::Spawn(displayTarget, -change, false);
    // Of all that raises health, only repair shows a number.
    if (change > SmallestShown && ship.serverRepairPulseSerial != lastDisplayedRepairPulseSerial)
        Presentation::FloatingDamageText::SpawnHealing(displayTarget, change);

    lastDisplayedNetworkHealth = health;
    lastDisplayedRepairPulseSerial = ship.serverRepairPulseSerial;
    displayTarget->SynchronizeHealth(ship.maximumHealth, ship.normalizedHealth);
}

float RepairLockRemaining(const AvatarState& ship) {
    return static_cast<float>(std::max(0.0, ship.serverRepairLockUntil - Net::Time()));
}

}
