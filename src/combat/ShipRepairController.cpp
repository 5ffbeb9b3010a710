/*
 * Heals a ship in pulses after the captain asks for it, and stops when the ship moves, fires or is
 * hit. Offline, ToggleNormalRepair records the request and OnFrame carries it out through
 * RepairOffline. Online, the Apply methods overwrite the state and OnFrame leaves it alone while
 * the client is active. Times are points on the game clock, and CancelRepair drops both the
 * running repair and the request, so the captain has to ask again.
 */
#include "combat/ShipRepairController.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/net/Client.h"
#include "engine/text/Text.h"
#include "presentation/FloatingDamageText.h"
#include "presentation/GameAudioBus.h"
#include "presentation/ShipHealingParticleEffect.h"
#include "ui/shell/SettingsHud.h"
#include "world/ClickToMoveShip.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

constexpr float RepairSoundVolume = 0.72f;
// Squared, so the ship may shift by 0.01 units between two frames.
constexpr float StillDistanceSquared = 0.0001f;

}

void ShipRepairController::OnCreate() {
    Owner().Ensure<Presentation::ShipHealingParticleEffect>();
}

void ShipRepairController::OnStart() {
    // Otherwise the first frame would measure the way from the zero position and take it for
    // movement.
    previousPosition = Owner().Position();
    if (auto* health = Owner().Get<Damageable>())
        health->Damaged.Subscribe(this, [this](Damageable&, float) {
            lastDamageTime = Clock::Time();
            // A hit at 20 s holds the next pulse back until 25 s.
            CancelRepair(lastDamageTime + DamageRepairDelay);
        });
    // Firing cancels the repair but starts no lock, since `lastDamageTime` stays as it was.
    if (auto* combat = Owner().Get<ShipCombatController>())
        combat->Fired.Subscribe(this, [this] { CancelRepair(Clock::Time()); });
}

void ShipRepairController::OnDisable() {
    // The request itself is kept, so an offline repair can resume once the component runs again.
    repairing = false;
    UpdateRepairSound();
}

float ShipRepairController::RepairLockRemaining() const {
    // With no damage yet, `Never` makes the sum minus infinity and the result 0. A hit at 20 s
    // leaves 1.5 at 23.5 s.
    return std::max(0.f, lastDamageTime + DamageRepairDelay - Clock::Time());
}

std::string ShipRepairController::StatusText() const {
    if (const auto* health = Owner().Get<Damageable>(); health && repairing)
        return fmt::format("TAMİR  +{} / 5 sn", Text::Number(health->MaximumHealth() * normalRepairPerSecond, "0"));
    if (normalRepairRequested && RepairLockRemaining() > 0)
        return fmt::format("TAMİR  {} sn", Text::Number(RepairLockRemaining(), "0.0"));
    return "TAMİR HAZIR";
}

void ShipRepairController::ToggleNormalRepair() {
    const auto* health = Owner().Get<Damageable>();
    if (!health || health->IsDead() || !health->IsDamaged()) return;
    if (auto* helm = Owner().Get<World::ClickToMoveShip>()) helm->StopMovement();
    // The way that the ship made before it stopped must not cancel the request.
    previousPosition = Owner().Position();
    // Asking again never brings a pulse forward.
    const float lockEnd = Clock::Time() + RepairLockRemaining();
    // When asked at 100 s with a pulse due at 103 s, the later time wins; otherwise each new
    // request would heal at once.
    nextNormalRepairPulse = repairing ? std::max(nextNormalRepairPulse, lockEnd) : lockEnd;
    normalRepairRequested = true;
}

void ShipRepairController::ApplyCrewUpgrade(int level, float repairRate) {
    crewLevel = ShipUpgradeRules::ClampTier(level);
    normalRepairPerSecond = std::clamp(repairRate, 0.001f, 0.2f);
}

void ShipRepairController::ApplyLocalNetworkNormalRepair(bool active, float lockRemaining) {
    controlsLocalRepairAudio = true;
    ApplyNetworkNormalRepair(active, lockRemaining);
    // OnFrame returns before its own sound update while the server is in control, so the loop is
    // switched here.
    UpdateRepairSound();
}

void ShipRepairController::ApplyNetworkNormalRepair(bool active, float lockRemaining) {
    networkControlled = true;
    repairing = active;
    // Turns the remaining lock back into a time of damage: 2 s left of 5 means a hit 3 s ago, from
    // which RepairLockRemaining again yields 2.
    lastDamageTime = lockRemaining > 0 ? Clock::Time() - (DamageRepairDelay - lockRemaining) : Never;
}

void ShipRepairController::OnFrame() {
    auto* health = Owner().Get<Damageable>();
    if (!health || health->IsDead()) {
        repairing = false;
        return UpdateRepairSound();
    }
    // Once the client is no longer active, the flag falls and the offline rules take over.
    if (networkControlled && Net::Client::Active()) return;
    networkControlled = false;
    if (UI::SettingsHud::BlocksGameplay()) return;

    const Vec3 position = Owner().Position();
    if (Math::SquaredFlatDistance(position, previousPosition) > StillDistanceSquared) CancelRepair(Clock::Time());
    previousPosition = position;
    // Movement is still checked for a network player, but healing is not done here.
    if (Net::Client::LocalPlayer()) return;

    RepairOffline(*health);
    UpdateRepairSound();
}

void ShipRepairController::RepairOffline(Damageable& health) {
    // Full health ends the request, so later damage does not restart the repair unasked.
    if (!health.IsDamaged()) normalRepairRequested = false;
    repairing = normalRepairRequested && RepairLockRemaining() <= 0;
    if (!repairing || Clock::Time() < nextNormalRepairPulse) return;

    const float before = health.CurrentHealth();
    health.RestoreHealth(health.MaximumHealth() * normalRepairPerSecond);
    // Shows the health actually gained, which need not equal the amount requested.
    Presentation::FloatingDamageText::SpawnHealing(&health, health.CurrentHealth() - before);
    // Counted from now rather than from the time it was due, so a delay is not made up by a burst
    // of pulses.
    nextNormalRepairPulse = Clock::Time() + NormalRepairPulseInterval;
}

void ShipRepairController::CancelRepair(float nextPulse) {
    nextNormalRepairPulse = nextPulse;
    repairing = normalRepairRequested = false;
    UpdateRepairSound();
}

// There is one repair loop, and the ships of other captains must not switch it.
void ShipRepairController::UpdateRepairSound() const {
    // The flag lets a ship without a combat controller drive the loop once it has received the
    // local network state.
    if (controlsLocalRepairAudio || Owner().Get<ShipCombatController>())
        Presentation::GameAudioBus::SetRepairLoop(repairing, RepairSoundVolume);
}

}
