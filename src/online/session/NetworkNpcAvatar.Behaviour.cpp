/*
 * Steers and fights for a computer-driven ship or dragon, one server tick at a time. A ship looks
 * for a target at intervals, closes to firing range and shoots, or patrols when it has nobody to
 * fight; the dragon follows its own path, taking its wounders in turn. Both share the movement
 * code, the target, the reload time and the one pending attack, which is announced first and lands
 * on a later tick. Who may be hunted depends largely on the damage shares that are recorded when
 * the ship is hit.
 */
#include "online/session/NetworkNpcAvatar.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/ScopeGuard.h"
#include "engine/net/Server.h"
#include "engine/net/Time.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "world/IslandWorldSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/MapExtent.h"

#include <array>

namespace Galeborne::Online {

using World::IslandWorldSystem;
using World::MapExtent;
using World::MapWorldManager;

namespace {

constexpr double DecisionSeconds = 0.75;
constexpr float FiringRange = 11;
constexpr float AggroRange = 24;
constexpr float StationRadius = 3;
constexpr double ReloadSeconds = 2.8;

constexpr float TurnDegreesPerSecond = 95;
/// Further off its route than this, a ship turns on the spot.
constexpr float ShipSailingAngle = 55;
constexpr float DragonFlyingAngle = 8;
constexpr float StepClearance = 2.0f;
constexpr float PushOutClearance = 2.7f;

struct SpecialSalvo {
    std::string_view warning;
    float damageMultiplier;
    int32_t ammunition;
};

// Used in this order, one for each special salvo. For a ship with 1000 damage they deal about
// 1550, 850 and 1250 before the random spread.
constexpr std::array<SpecialSalvo, 3> SpecialSalvos{{{"AMİRAL • YANICI AĞIR BORDA", 1.55f, 2},
                                                     {"AMİRAL • ZİNCİR YAĞMURU", 0.85f, 1},
                                                     {"AMİRAL • EZİCİ SALVO", 1.25f, 0}}};
constexpr int32_t SpecialSalvoPeriod = 3;
constexpr double SpecialWindUpSeconds = 1.2;
// Counted from the warning, not from the landing: 4.0 - 1.2 leaves the usual 2.8 seconds after the
// salvo lands.
constexpr double SpecialReloadSeconds = 4.0;
constexpr float SpecialWarningSeconds = 1.8f;

constexpr float DragonPursuitRange = 36;
constexpr float DragonBreathRange = 13;
constexpr float DragonAimAngle = 9;
constexpr double DragonWindUpSeconds = 1.6;
constexpr double DragonReloadSeconds = 4.8;
constexpr int32_t DragonLethalHitPeriod = 20;

}

// The order of the checks matters: a sunk ship does nothing but wait, and a ship with an announced
// salvo neither steers nor shoots until it lands or is dropped. Dragons and ships on private maps
// do not come back by themselves.
void NetworkNpcAvatar::ServerTick() {
    if (state.sunk) {
        if (!IsDragon() && !MapWorldManager::IsPrivateMapId(state.mapId) && Net::Time() >= respawnAt) Respawn();
        return;
    }
    if (IsDragon()) return TickDragon();
    if (pendingAttack) return TickSpecialSalvo();

    if (DecisionDue()) ResolveTarget();
    // Checked on each tick, unlike the search above, so a captain who sinks or changes maps is
    // dropped at once and not at the next decision.
    if (!CanEngage(target)) {
        target = nullptr;
        return Patrol();
    }
    const Vec3 offset = Math::Flat(target->Owner().Position() - Owner().Position());
    if (glm::length(offset) > FiringRange)
        Move(offset);
    else if (Net::Time() >= nextShot)
        FireSalvo();
}

bool NetworkNpcAvatar::CanEngage(const NetworkPlayerAvatar* player) const {
    return player && player->IsServer() && !player->IsSunk() && player->MapId() == state.mapId;
}

// A true answer also books the next decision 0.75 seconds ahead, so call it only where the
// decision is then taken.
bool NetworkNpcAvatar::DecisionDue() {
    if (Net::Time() < nextDecision) return false;
    nextDecision = Net::Time() + DecisionSeconds;
    return true;
}

// A target that can still be fought is kept, even when another captain is nearer. Otherwise the
// nearest one wins: at any distance on a bonus map, elsewhere within 24 units and only among
// captains with a damage share.
void NetworkNpcAvatar::ResolveTarget() {
    if (CanEngage(target)) return;
    // Outside the bonus maps a ship leaves everybody alone who has not fired at it.
    const bool huntsAnyone = MapWorldManager::IsBonusMapId(state.mapId);
    if (!huntsAnyone && damageByPlayer.empty()) return;

    target = nullptr;
    float nearest = huntsAnyone ? Math::Infinity : AggroRange * AggroRange;
    for (auto* captain : Scene::All<NetworkPlayerAvatar>()) {
        if (!(huntsAnyone ? CanEngage(captain) : IsAggroCandidate(captain))) continue;
        const float distance = Math::SquaredLength(captain->Owner().Position() - Owner().Position());
        if (distance >= nearest) continue;
        nearest = distance;
        target = captain;
    }
}

// An admiral's every third salvo is a special one, which is announced here and fired later by
// TickSpecialSalvo. Other salvos hit at once, with a spread of six percent: 1200 damage gives 1128
// to 1272.
void NetworkNpcAvatar::FireSalvo() {
    ++salvoCounter;
    if (Archetype() != World::NpcArchetype::Admiral || salvoCounter % SpecialSalvoPeriod != 0) {
        nextShot = Net::Time() + ReloadSeconds;
        ServerFireAtTarget(target, Math::RoundHalfEven(damage * Random::Float(0.94f, 1.06f)), 0);
        return;
    }
    // Salvo 3 gives 3 / 3 - 1 = 0, salvo 6 gives 1, salvo 9 gives 2, and salvo 12 wraps round to
    // 0.
    const size_t pattern = static_cast<size_t>(salvoCounter / SpecialSalvoPeriod - 1) % SpecialSalvos.size();
    pendingAttack = {pattern, Net::Time() + SpecialWindUpSeconds};
    nextShot = Net::Time() + SpecialReloadSeconds;
    target->ServerShowAdmiralWarning(SpecialSalvos[pattern].warning, SpecialWarningSeconds);
}

void NetworkNpcAvatar::TickSpecialSalvo() {
    // A dropped salvo is not made up for: the counter and the reload time have already moved on.
    if (!CanEngage(target)) return pendingAttack.reset();
    if (Net::Time() < pendingAttack->landsAt) return;
    const SpecialSalvo& salvo = SpecialSalvos[pendingAttack->pattern];
    pendingAttack.reset();
    ServerFireAtTarget(target, Math::RoundHalfEven(damage * salvo.damageMultiplier * Random::Float(0.97f, 1.03f)),
                       salvo.ammunition);
}

void NetworkNpcAvatar::ServerFireAtTarget(NetworkPlayerAvatar* victim, float rolledDamage, int32_t ammunition) {
    if (!CanEngage(victim)) return;
    Send(RpcShowNpcBroadside{victim->NetworkId(), ammunition});
    victim->ServerApplyNpcDamage(rolledDamage, NetworkId());
}

// Picks a new point on arrival, within one unit, or when Move finds no way on. The new point is
// first steered for on the next tick.
void NetworkNpcAvatar::Patrol() {
    const Vec3 offset = Math::Flat(patrolTarget - Owner().Position());
    // A point close under a shore lies beyond the end of any route, and would hold the ship there for good.
    if (Math::SquaredLength(offset) < 1 || !Move(offset)) PickPatrol();
}

void NetworkNpcAvatar::PickPatrol() {
    // The circle's second coordinate becomes z, so a ship with a station strays at most 3 units
    // across the water and keeps the station's height.
    const Vec2 stray = station ? Random::InsideUnitCircle() * StationRadius : Vec2();
    patrolTarget = station ? *station + Vec3(stray.x, 0, stray.y) : RandomPoint(state.mapId);
}

Vec3 NetworkNpcAvatar::RandomPoint(const std::string& map) {
    const float x = Random::Float(-MapExtent::NpcMovementLimit, MapExtent::NpcMovementLimit);
    const float z = Random::Float(-MapExtent::NpcMovementLimit, MapExtent::NpcMovementLimit);
    return IslandWorldSystem::FindNearestNavigable({x, MapExtent::SailingHeight, z}, map, StepClearance);
}

// Pushes the ship out to clear water first, and that correction stays even when the answer is
// false. A ship that is still turning on the spot answers true, so that Patrol doesn't give up its
// point.
bool NetworkNpcAvatar::Move(Vec3 direction) {
    const Vec3 position = IslandWorldSystem::FindNearestNavigable(Owner().Position(), state.mapId, PushOutClearance);
    Owner().SetPosition(position);
    const Vec3 route = seaRoute->Direction(position, position + direction, state.mapId, Net::Time());
    if (Math::SquaredLength(route) < 0.01f) return false;
    if (TurnTowards(route) >= (IsDragon() ? DragonFlyingAngle : ShipSailingAngle)) return true;

    // The step never passes the end of the route: speed 3.4 over a frame of 0.02 seconds gives
    // 0.068 units, or less if the route is shorter.
    const float step = std::min(glm::length(route), speed * Clock::DeltaTime());
    const Vec3 candidate = MapExtent::ClampNpcPosition(position + Math::Normalized(route) * step);
    Owner().SetPosition(
        IslandWorldSystem::ResolveMovementStep(position, candidate, position + route, state.mapId, StepClearance));
    return true;
}

// Needs a direction that isn't zero; the callers check its length first. At 95 degrees a second, a
// half turn takes about 1.9 seconds.
float NetworkNpcAvatar::TurnTowards(Vec3 direction) {
    Owner().SetRotation(Math::RotateTowards(Owner().Rotation(), Math::LookRotation(direction),
                                            TurnDegreesPerSecond * Clock::DeltaTime()));
    return Math::Angle(Owner().Forward(), direction);
}

void NetworkNpcAvatar::TickDragon() {
    if (!CanDragonPursue(target)) {
        // Losing the target cancels a breath already announced. The dragon then patrols until a
        // decision falls due and finds it another wounder.
        pendingAttack.reset();
        target = DecisionDue() ? SelectDragonTarget() : nullptr;
        if (!target) return Patrol();
    }
    const Vec3 offset = Math::Flat(target->Owner().Position() - Owner().Position());
    const float squaredDistance = Math::SquaredLength(offset);
    const double now = Net::Time();

    // While the breath builds up, the dragon neither moves nor turns.
    if (pendingAttack) {
        if (now >= pendingAttack->landsAt) LandDragonAttack(squaredDistance);
    } else if (squaredDistance > FiringRange * FiringRange) {
        Move(offset);
    } else if (now < nextShot || dragonHitInFlight) {
        const Vec3 inward = Math::Normalized(offset);
        // Mostly sideways with a slight drift outwards. For a captain straight ahead along z this
        // gives (4, 0, -0.65); once the drift passes 11 units, the branch above closes in again.
        const Vec3 circling = glm::cross(Axis::Up, inward) * 4.0f - inward * 0.65f;
        if (Math::SquaredLength(circling) > 0.001f) Move(circling);
    } else if (squaredDistance <= 0.001f || TurnTowards(offset) <= DragonAimAngle) {
        pendingAttack = {0, now + DragonWindUpSeconds};
        nextShot = now + DragonReloadSeconds;
    }
}

void NetworkNpcAvatar::LandDragonAttack(float squaredDistance) {
    // The victim is kept aside because the target moves on to the next captain before the hit is
    // applied. The turn passes even if the victim has got more than 13 units away and escapes the
    // breath.
    const Handle<NetworkPlayerAvatar> victim = target;
    pendingAttack.reset();
    lastDragonVictim = victim->NetworkId();
    target = SelectDragonTarget();
    if (squaredDistance <= DragonBreathRange * DragonBreathRange) ApplyDragonHit(victim);
}

bool NetworkNpcAvatar::CanDragonPursue(const NetworkPlayerAvatar* player) const {
    return IsAggroCandidate(player) && player->IsServerInitialized() &&
           Math::SquaredLength(player->Owner().Position() - Owner().Position()) <=
               DragonPursuitRange * DragonPursuitRange;
}

NetworkPlayerAvatar* NetworkNpcAvatar::SelectDragonTarget() const {
    // Its wounders take turns by network id, starting after the last victim.
    const auto turnOf = [this](const NetworkPlayerAvatar* player) {
        // False sorts before true, so ids above the last victim come first. With wounders 3, 5 and
        // 9 and last victim 5, the order is 9, 3, 5; a lone wounder is chosen again.
        return std::pair(player->NetworkId() <= lastDragonVictim, player->NetworkId());
    };
    NetworkPlayerAvatar* next = nullptr;
    for (const DamageShare& share : damageByPlayer) {
        auto* wounder = Net::Server::Find<NetworkPlayerAvatar>(share.player);
        if (CanDragonPursue(wounder) && (!next || turnOf(wounder) < turnOf(next))) next = wounder;
    }
    return next;
}

// The flag stays set while the damage call is awaited, which keeps TickDragon circling instead of
// starting another breath.
Task<> NetworkNpcAvatar::ApplyDragonHit(Handle<NetworkPlayerAvatar> victim) {
    const ScopedFlag inFlight(dragonHitInFlight);
    const bool heavy = dragonHits == DragonLethalHitPeriod - 1;
    Send(RpcShowDragonFlame{victim->NetworkId(), heavy});
    // Only hits that are confirmed count. After 19 of them the next is heavy; if that one fails,
    // the count stays at 19 and the following hit is heavy again.
    if (co_await victim->ServerApplyDragonDamage(damage, heavy, state.mapId)) dragonHits = heavy ? 0 : dragonHits + 1;
}

}
