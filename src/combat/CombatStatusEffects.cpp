/*
 * Turns a projectile's special effect into a slow or a burn on the ship that was hit. Apply passes
 * a slow to the helm at once, while a burn is stored by Ignite and worked off by OnFrame, which
 * deals its ticks through TakeDamage until the time is up or the ship is sunk.
 */
#include "combat/CombatStatusEffects.h"

#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "presentation/CombatFx.h"
#include "world/ClickToMoveShip.h"

namespace Galeborne::Combat {
namespace {

constexpr float BurnSeconds = 4;
constexpr float BurnTickSeconds = 1;
constexpr float BurnSharePerTick = 0.25f;
constexpr float BurnSparkSeconds = 0.28f;
constexpr Color BurnSparkColor{1, 0.18f, 0.02f, 0.95f};
constexpr float SlowMultiplier = 0.75f;
constexpr float SlowSeconds = 3;

bool IsAfloat(const Entity& ship) {
    const auto* health = ship.Get<Damageable>();
    return health && !health->IsDead();
}

}

void CombatStatusEffects::Apply(SpecialProjectileEffect effect, float magnitude, Damageable* source) {
    if (effect == SpecialProjectileEffect::Burn) Ignite(magnitude, source);
    if (effect != SpecialProjectileEffect::Slow) return;
    // The slow has fixed values and ignores the magnitude; a ship without this helm is not slowed.
    if (auto* helm = Owner().Get<World::ClickToMoveShip>()) helm->ApplySlow(SlowMultiplier, SlowSeconds);
}

bool CombatStatusEffects::IsBurning() const {
    return burnRemaining > 0 && IsAfloat(Owner());
}

void CombatStatusEffects::Ignite(float magnitude, Damageable* source) {
    if (!IsAfloat(Owner())) return;
    burnSource = source;
    // A further hit renews the burn to 4 seconds instead of adding to it, and the stronger tick
    // wins. Magnitude 20 gives 5 damage a tick; anything below 1 counts as 1 and gives 0.25.
    burnRemaining = std::max(burnRemaining, BurnSeconds);
    burnDamagePerTick = std::max(burnDamagePerTick, std::max(magnitude, 1.f) * BurnSharePerTick);
    // A pending tick is never postponed.
    const float firstTick = Clock::Time() + BurnTickSeconds;
    nextBurnTick = nextBurnTick > 0 ? std::min(nextBurnTick, firstTick) : firstTick;
}

void CombatStatusEffects::Extinguish() {
    burnSource = nullptr;
    burnRemaining = 0;
    burnDamagePerTick = 0;
}

void CombatStatusEffects::OnFrame() {
    if (burnRemaining <= 0) return;
    if (!IsAfloat(Owner())) return Extinguish();

    const float now = Clock::Time();
    burnRemaining -= Clock::DeltaTime();
    if (now >= nextBurnVisual) {
        nextBurnVisual = now + BurnSparkSeconds;
        Presentation::CombatFx::SpawnStatusSpark(Owner().Position(), BurnSparkColor);
    }
    if (now >= nextBurnTick) {
        // Counted from now and not from the time it was due, so a long frame deals one tick and
        // not several.
        nextBurnTick = now + BurnTickSeconds;
        Owner().Get<Damageable>()->TakeDamage(burnDamagePerTick, burnSource);
    }
    // Checked after the tick, so that one falling due on the last frame still has its damage and
    // source.
    if (burnRemaining <= 0) Extinguish();
}

}
