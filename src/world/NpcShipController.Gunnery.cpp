/*
 * Fires the broadsides of an NPC ship and runs an admiral's phases and special attacks. Engage
 * decides when a salvo is due and starts either FireAt or BeginSpecialAttack; from then on OnFrame
 * calls TickSpecialAttack instead of Engage until the wind-up ends. Both ways end in FireSalvo.
 * Plain and special salvos share salvoCounter, whose remainders decide which salvo is special,
 * burns or slows.
 */
#include "world/NpcShipController.h"

#include "combat/CannonProjectile.h"
#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/graphics/Primitives.h"
#include "engine/graphics/Renderer.h"
#include "quests/QuestManager.h"

#include <array>

namespace Galeborne::World {

using Combat::Damageable;
using Effect = Combat::SpecialProjectileEffect;

namespace {

/// An admiral fights harder the more he is hurt. Other ships never leave the first phase.
struct Phase {
    // The phase is reached at this share of full health or below.
    float fromHealth;
    // A factor on the profile's interval, so a smaller one fires faster: 2.05 s times 0.68 is
    // about 1.39 s.
    float fireInterval;
    float broadsideDamage;
    float specialDamage;
    // A salvo is special when its number divides by this.
    int32_t specialPeriod;
    std::string_view toast;
};

// Thresholds must fall from entry to entry, since UpdateAdmiralPhase takes the number of
// thresholds reached as the phase.
constexpr std::array<Phase, 3> Phases{
    {{1, 1, 1, 1, 3, ""},
     {0.6f, 0.84f, 1.08f, 1.1f, 2, "AMİRAL ÖFKELENDİ  •  SALDIRILAR HIZLANDI"},
     {0.3f, 0.68f, 1.18f, 1.22f, 2, "AMİRAL SON DİRENİŞTE  •  AĞIR SALVOLAR GELİYOR"}}};

struct SpecialAttack {
    std::string_view name;
    Color beacon;
    /// One more for each phase.
    int32_t balls;
    // A factor on the ship's damage for the whole salvo, not for one ball.
    float damage;
    Effect effect;
    float spacing;
};

constexpr std::array<SpecialAttack, 3> SpecialAttacks{
    {{"YANICI AĞIR BORDA", {1, 0.2f, 0.04f}, 5, 1.35f, Effect::Burn, 0.42f},
     {"ZİNCİR YAĞMURU", {0.1f, 0.72f, 1}, 6, 0.85f, Effect::Slow, 0.38f},
     {"EZİCİ SALVO", {1, 0.68f, 0.08f}, 7, 1.55f, Effect::None, 0.40f}}};

constexpr float WindUpSeconds = 1.4f;
constexpr float BroadsideSpacing = 0.34f;
constexpr float BurnShare = 0.12f;
// Every so many of an admiral's plain broadsides burn, and else slow.
constexpr int32_t BurnPeriod = 4;
constexpr int32_t SlowPeriod = 3;
constexpr float BurningBroadsideDamage = 1.15f;
constexpr float MuzzleHeight = 0.8f;
constexpr float AdmiralBallScale = 0.30f;
constexpr float BeaconHeight = 2.2f;
constexpr float PhaseToastSeconds = 3.5f;
constexpr float WarningToastSeconds = 1.6f;

const Phase& PhaseOf(int32_t number) {
    // Phases count from 1; a 0 would index outside the array.
    return Phases[static_cast<size_t>(number - 1)];
}

}

float NpcShipController::CurrentFireInterval() const {
    return profile.fireInterval * PhaseOf(admiral.phase).fireInterval;
}

void NpcShipController::FireAt(Damageable& captain) {
    // Special salvos advance this count too. With a special period of 3 it runs plain, plain,
    // special, burning; with a period of 2, salvo 3 is a slowing one.
    ++salvoCounter;
    float salvoDamage = damage * PhaseOf(admiral.phase).broadsideDamage;
    Effect effect = Effect::None;
    if (archetype == NpcArchetype::Admiral && salvoCounter % BurnPeriod == 0) {
        effect = Effect::Burn;
        salvoDamage *= BurningBroadsideDamage;
    } else if (archetype == NpcArchetype::Admiral && salvoCounter % SlowPeriod == 0) {
        effect = Effect::Slow;
    }
    FireSalvo(captain, profile.visualProjectileCount, salvoDamage, effect, BroadsideSpacing);
}

void NpcShipController::FireSalvo(Damageable& captain, int32_t balls, float salvoDamage, Effect effect, float spacing) {
    const std::string name = fmt::format("{}_NPC_Cannonball", KindName(archetype));
    const float scale = archetype == NpcArchetype::Admiral ? AdmiralBallScale : Combat::CannonProjectile::DefaultScale;
    for (int32_t ball = 0; ball < balls; ++ball) {
        // Centres the row on the ship: four balls at 0.34 leave at -0.51, -0.17, 0.17 and 0.51,
        // and a single ball at 0.
        const float abeam = (static_cast<float>(ball) - static_cast<float>(balls - 1) / 2) * spacing;
        // One ball carries the effect for the whole salvo, so more balls do not multiply it.
        const Effect carried = ball == 0 ? effect : Effect::None;
        // The damage is split evenly, so the number of balls changes the look and spread but not
        // the total. The burn is a share of the whole salvo's damage, not of this ball's.
        Combat::CannonProjectile::Spawn(name, Owner().Position() + Owner().Right() * abeam + Axis::Up * MuzzleHeight,
                                        scale)
            .Launch(health, &captain, salvoDamage / static_cast<float>(balls), Combat::AmmunitionType::Basic, false,
                    carried, carried == Effect::Burn ? salvoDamage * BurnShare : 0);
    }
}

void NpcShipController::ResetAdmiral() {
    // Must come before the state is cleared, which drops the only handle to the beacon kept here.
    // Clearing also calls off a pending attack.
    if (admiral.warningBeacon) admiral.warningBeacon->Destroy();
    admiral = {};
    salvoCounter = 0;
}

void NpcShipController::UpdateAdmiralPhase() {
    // At half health the thresholds 1 and 0.6 are reached, which gives phase 2.
    const auto reached = std::ranges::count_if(
        Phases, [this](const Phase& phase) { return health->NormalizedHealth() <= phase.fromHealth; });
    // Phases only rise; an admiral who regains health keeps his phase until ResetAdmiral.
    if (reached <= admiral.phase) return;
    admiral.phase = static_cast<int32_t>(reached);
    // Brings forward a shot that was timed with the longer interval, and never delays one.
    nextFireTime = std::min(nextFireTime, Clock::Time() + CurrentFireInterval());
    Quests::QuestManager::Notify(PhaseOf(admiral.phase).toast, PhaseToastSeconds);
}

bool NpcShipController::IsSpecialAttackDue() const {
    // The salvo in question is not counted yet, hence the 1: after two broadsides in the first
    // phase, the third salvo is special.
    return archetype == NpcArchetype::Admiral && (salvoCounter + 1) % PhaseOf(admiral.phase).specialPeriod == 0;
}

void NpcShipController::BeginSpecialAttack() {
    ++salvoCounter;
    // Goes through the attacks in order and starts over after the last.
    admiral.pendingPattern = static_cast<size_t>(admiral.patternCounter++) % SpecialAttacks.size();
    // Engage has already set nextFireTime, so the wind-up runs within the fire interval and does
    // not add to it.
    admiral.pendingAttackAt = Clock::Time() + WindUpSeconds;
    const SpecialAttack& attack = SpecialAttacks[*admiral.pendingPattern];
    Quests::QuestManager::Notify(fmt::format("AMİRAL HAZIRLANIYOR  •  {}", attack.name), WarningToastSeconds);

    Entity& beacon = Primitives::Create(Primitive::Sphere, "AdmiralAttackWarning", &Owner());
    beacon.SetLocalPosition(Axis::Up * BeaconHeight);
    beacon.SetLocalScale(Vec3(0.5f));
    beacon.Get<Renderer>()->SetMaterial(Material::Unlit(attack.beacon));
    admiral.warningBeacon = &beacon;
}

// Called each frame while a pattern is pending, which is also what guarantees that the beacon was
// created. The captain's distance is not checked again, so the salvo is fired even if he has
// sailed off.
void NpcShipController::TickSpecialAttack(Damageable& captain) {
    currentState = "Özel saldırı hazırlıyor";
    TurnTowards(captain.Owner().Position() - Owner().Position());
    Entity& beacon = *admiral.warningBeacon;
    // Pulses between 0.48 and 0.86.
    beacon.SetLocalScale(Vec3(0.48f + 0.38f * std::abs(std::sin(10 * Clock::Time()))));
    beacon.SetLocalRotation(Math::AngleAxis(180 * Clock::DeltaTime(), Axis::Up) * beacon.LocalRotation());
    if (Clock::Time() < admiral.pendingAttackAt) return;

    // Taking the pattern out ends the wind-up, so the salvo is fired once and the next frame can
    // return to Engage.
    const SpecialAttack& attack = SpecialAttacks[*std::exchange(admiral.pendingPattern, std::nullopt)];
    beacon.Destroy();
    FireSalvo(captain, attack.balls + admiral.phase, damage * attack.damage * PhaseOf(admiral.phase).specialDamage,
              attack.effect, attack.spacing);
}

}
