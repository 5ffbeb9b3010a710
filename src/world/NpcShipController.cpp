/*
 * Runs one NPC ship from patrol through combat to sinking and respawn. Each frame OnFrame settles
 * on one course: wait while sunk, patrol, wind up an admiral's special attack, or Engage. A ship
 * stays neutral until OnDamaged sees a hit from the player's side. Patrol, chase and flight all
 * hand a relative destination to Move, which steers by the ship's sea route. ConfigureArchetype
 * replaces the profile and the map methods multiply it, so it has to run before them.
 */
#include "world/NpcShipController.h"

#include "combat/BoardingTarget.h"
#include "combat/CombatReward.h"
#include "combat/Damageable.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/text/Text.h"
#include "presentation/ShipSinkingEffect.h"
#include "ui/hud/WorldHealthBar.h"
#include "world/IslandWorldSystem.h"
#include "world/MapSpawnSystem.h"
#include "world/MapWorldManager.h"
#include "world/NpcWorldManager.h"
#include "world/PlayerShip.h"
#include "world/rules/MapExtent.h"

#include <array>

namespace Galeborne::World {

using Combat::Damageable;

namespace {

// Inside NpcSeaRoute::Limit, so that patrol targets are drawn within the route grid.
constexpr float PatrolExtent = 172;
constexpr float PatrolArrival = 0.8f;
constexpr int PatrolDraws = 8;
// A speed factor, so lower is stronger: at most four fifths of the speed can be taken.
constexpr float StrongestSlow = 0.2f;
constexpr float ShortestSlow = 0.1f;
/// A step begins farther from land than it may end, so that it never begins blocked.
constexpr float StartClearance = 2.2f;
constexpr float StepClearance = 2;
/// Further off its route than this many degrees, a ship turns on the spot.
constexpr float SailingAngle = 55;
/// A provoked ship gives up at this multiple of its detection range.
constexpr float BreakOffFactor = 1.6f;

/// 0 on level 1, 1 on level 9.
float Difficulty(int32_t level) {
    // Level 5 gives 0.5; levels past 9 stay at 1.
    return Math::Clamp01(static_cast<float>(level - 1) * 0.125f);
}

}

std::string_view NpcShipController::KindName(NpcArchetype type) {
    // The enumerator's value is the index, so the order must match NpcArchetype. A value past the
    // end makes at() throw.
    constexpr std::array<std::string_view, 6> Names{"Pirate", "Trader", "Guard", "Elite", "Admiral", "Dragon"};
    return Names.at(static_cast<size_t>(type));
}

void NpcShipController::OnCreate() {
    // Set first, since the subscriptions below and IsSunk use it without a check.
    health = &Owner().Ensure<Damageable>();
    Owner().Ensure<Combat::CombatReward>();
    Owner().Ensure<Combat::BoardingTarget>();
    Owner().Ensure<UI::WorldHealthBar>();
    health->Died.Subscribe(this, [this](Damageable&) { OnDied(); });
    health->Damaged.Subscribe(this, [this](Damageable&, float) { OnDamaged(); });
}

// A clone takes the settings of its template, and nothing of its fight.
std::shared_ptr<Component> NpcShipController::Copy() const {
    auto copy = std::make_shared<NpcShipController>();
    copy->respawnDelay = respawnDelay;
    return copy;
}

void NpcShipController::OnStart() {
    // A clone of a sunk ship begins hidden.
    SetShown(!IsSunk());
    PickPatrolTarget();
}

std::string NpcShipController::RoleName() const {
    if (!Text::IsBlank(displayName)) return displayName;
    return archetype == NpcArchetype::Admiral ? "ADMİRAL" : "KORSAN";
}

bool NpcShipController::IsSunk() const {
    return health->IsDead();
}

bool NpcShipController::IsSlowed() const {
    return Clock::Time() < slowedUntil;
}

// Starts from a fresh profile, which drops earlier map factors along with provocation and the
// admiral's state. Kinds other than the admiral share one profile. Profile fields not named here,
// such as minimumRoamDistance, keep their defaults.
void NpcShipController::ConfigureArchetype(NpcArchetype type, int32_t level) {
    constexpr Profile Ordinary{.attackRange = 11.5f,
                               .fireInterval = 2.8f,
                               .moveSpeed = 4.2f,
                               .turnSpeed = 105,
                               .preferredRange = 8.5f,
                               .fleeHealthThreshold = 0.25f,
                               .fleeDistance = 16,
                               .detectionRange = 22,
                               .visualProjectileCount = 1};
    // With a flee threshold of 0, an admiral that still has health never flees.
    constexpr Profile Flagship{.attackRange = 15,
                               .fireInterval = 2.05f,
                               .moveSpeed = 3.9f,
                               .turnSpeed = 72,
                               .preferredRange = 11.5f,
                               .fleeHealthThreshold = 0,
                               .fleeDistance = 16,
                               .detectionRange = 36,
                               .visualProjectileCount = 4};
    archetype = type;
    npcLevel = std::max(1, level);
    profile = type == NpcArchetype::Admiral ? Flagship : Ordinary;
    provoked = false;
    ResetAdmiral();
}

void NpcShipController::ApplyMapBehaviour(int32_t level, int32_t column) {
    // Columns other than 1 and 3 leave the values as they are.
    const auto byColumn = [column](float first, float third) {
        return column == 1 ? first : column == 3 ? third : 1.0f;
    };
    // On level 9, column 3, an ordinary ship's 4.2 becomes 4.2 * 1.04 * 1.08, about 4.72, and its
    // fire interval drops from 2.8 to about 2.37 s.
    profile.moveSpeed *= byColumn(0.98f, 1.04f) * (1 + 0.08f * Difficulty(level));
    profile.detectionRange *= byColumn(0.95f, 1.08f);
    profile.fireInterval *= byColumn(1.03f, 0.96f) * (1 - 0.12f * Difficulty(level));
}

void NpcShipController::ApplyMapDifficulty(int32_t level, float statMultiplier) {
    npcLevel = std::max(1, level);
    // Multiplies the present damage, so a second call adds to the first. A multiplier below 1
    // counts as 1.
    damage *= std::max(1.0f, statMultiplier);
    profile.moveSpeed *= 1 + 0.12f * Difficulty(npcLevel);
}

void NpcShipController::SetDisplayName(std::string name) {
    displayName = std::move(name);
    // Inactive children are searched too, so that a hidden bar also gets the name.
    if (auto* bar = Owner().GetInChildren<UI::WorldHealthBar>(Inactive::Include)) bar->SetDisplayName(displayName);
    Owner().SetName("NPC_" + Text::Replace(Text::ToUpper(displayName), " ", "_"));
}

void NpcShipController::ApplySlow(float multiplier, float duration) {
    // The latest multiplier replaces the one before, even a stronger one, whereas the end time
    // below only ever moves later.
    slowMultiplier = Math::Clamp(multiplier, StrongestSlow, 1);
    slowedUntil = std::max(slowedUntil, Clock::Time() + std::max(duration, ShortestSlow));
}

void NpcShipController::ResetPlayerAggro(float safeDuration) {
    player = nullptr;
    provoked = false;
    ignorePlayerUntil = Clock::Time() + std::max(0.0f, safeDuration);
    // Holds fire for as long as the captain is ignored, whatever shot was timed before.
    nextFireTime = ignorePlayerUntil;
    currentState = "Hedef hafızası sıfırlandı";
    PickPatrolTarget();
}

void NpcShipController::OnFrame() {
    if (!IsSlowed()) slowMultiplier = 1;
    if (IsSunk()) {
        // Without a respawn time, the ship just waits here to be destroyed.
        if (respawnAt && Clock::Time() >= *respawnAt) Respawn();
        return;
    }
    if (!player) player = PlayerShipComponent<Damageable>();
    if (!player || player->IsDead()) {
        currentState = "Hedef arıyor";
        provoked = false;
        return;
    }
    // Stands before the admiral's checks, so neither his phase nor a pending special attack moves
    // on while the captain is ignored.
    if (Clock::Time() < ignorePlayerUntil) return Patrol("Çatışmadan ayrılıyor");
    // Comes before the attacks, so that a salvo fired in this frame already uses the new phase.
    if (archetype == NpcArchetype::Admiral) UpdateAdmiralPhase();
    // Comes before the check for provocation, so a wind-up once begun is carried through.
    if (admiral.pendingPattern) return TickSpecialAttack(*player);
    if (!provoked) return Patrol("Tarafsız");
    Engage(*player);
}

void NpcShipController::Engage(Damageable& captain) {
    const Vec3 offset = captain.Owner().Position() - Owner().Position();
    const float distance = glm::length(offset);
    if (distance > profile.detectionRange) {
        // With a detection range of 22, a captain 30 away is no longer chased but still
        // remembered; past 35.2 the ship turns neutral.
        provoked = distance <= profile.detectionRange * BreakOffFactor;
        Patrol();
    } else if (health->NormalizedHealth() <= profile.fleeHealthThreshold && distance < profile.fleeDistance) {
        currentState = "Kaçıyor";
        // The point to flee to lies as far behind the ship as the captain is ahead of it.
        Move(-offset);
    } else if (distance > profile.preferredRange) {
        currentState = "Takip ediyor";
        Move(offset);
    } else {
        currentState = "Savaşıyor";
        TurnTowards(offset);
        if (distance > profile.attackRange || Clock::Time() < nextFireTime) return;
        // Set before the choice below, so a broadside and a special attack both start the same
        // interval.
        nextFireTime = Clock::Time() + CurrentFireInterval();
        if (IsSpecialAttackDue())
            BeginSpecialAttack();
        else
            FireAt(captain);
    }
}

void NpcShipController::Patrol(std::string_view shownState) {
    currentState = shownState;
    if (Math::FlatDistance(patrolTarget, Owner().Position()) <= PatrolArrival)
        PickPatrolTarget();
    else
        Move(patrolTarget - Owner().Position());
}

void NpcShipController::PickPatrolTarget() {
    const Vec3 position = Owner().Position();
    for (int draw = 0; draw < PatrolDraws; ++draw) {
        patrolTarget = {Random::Float(-PatrolExtent, PatrolExtent), position.y,
                        Random::Float(-PatrolExtent, PatrolExtent)};
        // Targets too near are drawn again; if all draws are too near, the last one stands.
        if (Math::FlatDistance(patrolTarget, position) >= profile.minimumRoamDistance) break;
    }
    // A target on land would never be reached.
    patrolTarget =
        IslandWorldSystem::FindNearestNavigable(patrolTarget, MapWorldManager::CurrentMapId(), NpcSeaRoute::Clearance);
}

void NpcShipController::Move(Vec3 direction) {
    // Under a tenth of a unit there is no usable direction to route or turn by.
    if (Math::SquaredLength(Math::Flat(direction)) < 0.01f) return;
    const std::string map = MapWorldManager::CurrentMapId();
    // A ship too close to land is first shifted to open water, even if it takes no step this
    // frame.
    const Vec3 position = IslandWorldSystem::FindNearestNavigable(Owner().Position(), map, StartClearance);
    Owner().SetPosition(position);
    const Vec3 route = seaRoute.Direction(position, position + Math::Flat(direction), map, Clock::PreciseTime());
    // A zero vector means that there is no waypoint, because no way exists or the route is sailed;
    // the ship then holds its place.
    if (glm::length(route) < 0.1f) return;

    // Measured before the turn, so a ship that starts the frame too far off its route only turns.
    const float offRoute = Math::Angle(Owner().Forward(), route);
    TurnTowards(route);
    if (offRoute >= SailingAngle) return;

    // The step follows the bow after the turn, not the route itself, so the ship sails in arcs.
    const Vec3 step = Owner().Forward() * (profile.moveSpeed * slowMultiplier * Clock::DeltaTime());
    const Vec3 reached = IslandWorldSystem::ResolveMovementStep(position, MapExtent::ClampNpcPosition(position + step),
                                                                position + route, map, StepClearance);
    Owner().SetPosition(reached);
    // The step may have been deflected by land, so the bow is set to the way really made. Tiny
    // moves are left out because their direction means little; at 60 frames a second a normal step
    // is about 0.07.
    if (Math::FlatDistance(reached, position) > 0.01f)
        Owner().SetRotation(Math::LookRotation(Math::Flat(reached - position)));
}

void NpcShipController::TurnTowards(Vec3 direction) {
    // Turns by a limited angle each frame: at 105 degrees a second, a half turn takes about 1.7 s.
    Owner().SetRotation(Math::RotateTowards(Owner().Rotation(), Math::LookRotation(Math::Flat(direction)),
                                            profile.turnSpeed * Clock::DeltaTime()));
}

void NpcShipController::OnDamaged() {
    Damageable* source = health->LastDamageSource();
    // Damage without a source or from another faction does not provoke the ship.
    if (!source || source->Faction() != Combat::CombatFaction::Player) return;
    // The attacker becomes the target, replacing whichever captain was held before.
    player = source;
    provoked = true;
    currentState = "Karşılık veriyor";
}

void NpcShipController::OnDied() {
    // Started before SetShown hides the ship, while its visuals are still as they were at the
    // moment of sinking.
    Presentation::ShipSinkingEffect::TryPlay(Owner().GetAllInChildren<Renderer>(Inactive::Include), &Owner(),
                                             MapWorldManager::CurrentMapId(), FindPlayerShip(), false);
    // The warning beacon hangs on the ship and not on the visual root, so SetShown would not hide
    // it.
    ResetAdmiral();
    SetShown(false);
    currentState = respawns ? "Yeniden doğuyor" : "Batırıldı";
    if (respawns)
        respawnAt = Clock::Time() + respawnDelay;
    else
        Owner().DestroyAfter(respawnDelay);
}

void NpcShipController::Respawn() {
    respawnAt.reset();
    if (NpcWorldManager::Instance()) NpcWorldManager::ConfigureForCurrentMap(*this);
    // The new place must be set before PickPatrolTarget, which measures the minimum roaming
    // distance from it.
    Owner().SetPose(NpcWorldManager::FindSafeSpawnPoint(MapExtent::SailingHeight), MapSpawnSystem::RandomHeading());
    PickPatrolTarget();
    // Follows the configuration above, so that a maximum changed there is the one that counts.
    health->Configure(health->MaximumHealth(), Combat::CombatFaction::Npc);
    Owner().Ensure<Combat::BoardingTarget>().ResetForRespawn();
    provoked = false;
    currentState = "Bekliyor";
    SetShown(true);
}

// The entity itself stays active, because OnFrame has to keep running to notice that the respawn
// time has come. Colliders are switched one by one, since they may sit outside the visual root.
void NpcShipController::SetShown(bool shown) {
    if (Entity* visualRoot = Owner().FindChild(VisualRootName)) visualRoot->SetActive(shown);
    for (Collider* collider : Owner().GetAllInChildren<Collider>(Inactive::Include)) collider->SetEnabled(shown);
}

}
