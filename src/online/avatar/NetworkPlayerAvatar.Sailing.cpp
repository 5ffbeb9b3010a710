/*
 * Keeps the server in charge of how a captain's ship sails, repairs, respawns and changes its
 * upgrades or design, while the client only sends requests and shows the replies. A movement order
 * becomes a destination on navigable water, which SimulateServerMovement then approaches step by
 * step. Sailing and repair exclude each other through the shared serverDestination: an order to
 * sail ends the repair, and a repair request drops the destination. Upgrades and designs are
 * checked against the backend, so those handlers are coroutines and the avatar can change while
 * they wait. Health is held as a ratio from 0 to 1, apart from the maximum in hull points.
 */
#include "combat/Damageable.h"
#include "combat/ShipRepairController.h"
#include "combat/rules/ProgressionRules.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "combat/rules/SkillRules.h"
#include "engine/core/Guid.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/VoyageRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/PlayerRespawnController.h"
#include "world/ClickToMoveShip.h"
#include "world/IslandWorldSystem.h"
#include "world/MapSpawnSystem.h"
#include "world/rules/MapExtent.h"
#include "world/rules/ShipDesignCatalog.h"

namespace Galeborne::Online {

using namespace Combat;
using namespace World;

namespace {

constexpr float StopDistance = 0.2f;
constexpr float ShoreClearance = ClickToMoveShip::ShoreClearance;
/// Squared; anything shorter has no direction.
constexpr float ShortestMove = 0.0001f;
// Travel is gathered up to this distance before a quest event goes out, so that sailing does not
// submit one in every frame.
constexpr float TravelReportDistance = 5;

// Seconds.
constexpr double RepairCommandSpacing = 0.25;
constexpr double ServerRepairDamageDelay = ShipRepairController::DamageRepairDelay;
constexpr double ServerNormalRepairPulseInterval = ShipRepairController::NormalRepairPulseInterval;

constexpr int SpawnAttempts = 30;
constexpr float SpawnDistanceToCaptains = 18;
constexpr float SpawnDistanceToNpcs = 28;

constexpr int MaxDesignIdLength = 24;

// Weights for RegisterSecurityViolation. A position that is not finite counts more than thirteen
// times as much as a movement order over the budget.
constexpr float MovementSpamWeight = 0.3f;
constexpr float InvalidPositionWeight = 4;
constexpr float InvalidDesignWeight = 2;

// The later of now and the end of the delay after the last hit. With a hit at 100 and a delay of
// 8, a call at 103 gives 108 and a call at 120 gives 120.
double RepairReadyAt(double lastDamageAt, double now) {
    return std::max(now, lastDamageAt + ServerRepairDamageDelay);
}

}

bool NetworkPlayerAvatar::IsServerMoving() const {
    return IsServer() && authority->serverDestination && !IsSunk();
}

// Clamping comes before the search, so a request far outside the playable area still leads to
// water near its edge.
Vec3 NetworkPlayerAvatar::NearestWater(Vec3 position, std::string_view map) {
    return IslandWorldSystem::FindNearestNavigable(VoyageRules::ClampPlayablePosition(position), map, ShoreClearance);
}

// The old destination must go as well, or the next movement step would sail the ship back towards
// it from its new place.
void NetworkPlayerAvatar::PlaceShip(const ShipPose& pose) {
    Teleport(pose.position, pose.rotation);
    authority->serverDestination.reset();
}

// The budget is charged before anything else, so orders from a sunk or uninitialized ship use it
// up too. An order during a pending bonus entry is dropped without a penalty.
void NetworkPlayerAvatar::On(CmdSetDestination command) {
    if (authority->securityDisconnecting) return;
    if (!authority->movementCommandBudget.TryConsume(Net::Time()))
        return RegisterSecurityViolation("movement_spam", MovementSpamWeight);
    if (!state.serverInitialized || IsSunk()) return;
    if (!Math::IsFinite(command.requestedDestination))
        return RegisterSecurityViolation("invalid_position", InvalidPositionWeight);
    if (authority->serverBonusEntryPending) return;

    CancelServerBonusCountdown("Harita geçişi iptal edildi: gemi hareket etti.");
    StopRepair();
    LockRepair();
    const Vec3 water = NearestWater(command.requestedDestination, state.mapId);
    // Only x and z come from the water search; the ship keeps its present height.
    authority->serverDestination = Vec3(water.x, Owner().Position().y, water.z);
    authority->serverSeaRoute.Invalidate();
}

// Advances the ship by one frame: snap to the destination when close, otherwise take the next
// waypoint from the sea route, move towards it and let the island world correct the step.
void NetworkPlayerAvatar::SimulateServerMovement(float deltaTime) {
    if (!authority->serverDestination || IsSunk()) return;
    Entity& ship = Owner();
    const Vec3 destination = *authority->serverDestination;
    if (Math::FlatDistance(ship.Position(), destination) <= StopDistance) {
        ship.SetPosition(destination);
        authority->serverDestination.reset();
        return;
    }

    // The step starts from navigable water even if the ship has ended up too close to a shore.
    const Vec3 from = IslandWorldSystem::FindNearestNavigable(ship.Position(), state.mapId, ShoreClearance);
    const Vec3 toWaypoint = authority->serverSeaRoute.Approach(from, destination, state.mapId, Net::Time());
    // A vector this short cannot be normalized. The destination stays set, so the next frame tries
    // again.
    if (Math::SquaredLength(toWaypoint) < ShortestMove) return ship.SetPosition(from);

    const Vec3 heading = Math::Normalized(toWaypoint);
    // The step never passes the waypoint: at speed 6 and 0.05 seconds it is 0.3, but only 0.1 if
    // the waypoint is 0.1 away.
    const float step = std::min(authority->serverMoveSpeed * deltaTime, glm::length(toWaypoint));
    const Vec3 attempted = MapExtent::ClampPlayerPosition(from + heading * step);
    const Vec3 to = IslandWorldSystem::ResolveMovementStep(from, attempted, destination, state.mapId, ShoreClearance);
    const Vec3 moved = Math::Flat(to - from);
    // The bow follows the way really made, which can differ from the heading along a shore. A
    // blocked ship made none, so it faces its heading instead.
    ship.SetPose(to, Math::LookRotation(Math::SquaredLength(moved) > ShortestMove ? moved : heading));

    authority->worldDirty = true;
    authority->pendingQuestTravel += step;
    // The whole sum is sent and the count starts again at zero: 4.9 plus a step of 0.3 reports
    // 5.2, with nothing carried over.
    if (authority->pendingQuestTravel >= TravelReportDistance)
        ServerSubmitQuestEvent("travel", std::exchange(authority->pendingQuestTravel, 0.0f));
}

void NetworkPlayerAvatar::RequestNormalRepair() {
    if (!IsLocalPlayer()) return;
    if (BindLocalShip()) client->localMovement->StopMovement();
    Send(CmdToggleNormalRepair{});
}

// Requests that come too quickly are ignored here without a security violation, unlike those that
// go through AllowCommand.
void NetworkPlayerAvatar::On(CmdToggleNormalRepair) {
    if (Net::Time() < authority->nextRepairCommand) return;
    authority->nextRepairCommand = Net::Time() + RepairCommandSpacing;
    BeginServerRepairRequest();
}

void NetworkPlayerAvatar::BeginServerRepairRequest() {
    if (!state.serverInitialized || IsSunk() || state.normalizedHealth >= 1) return;
    authority->serverDestination.reset();
    // The exchange returns the former value, so the lock is set by the first request only;
    // repeating the request leaves a repair under way as it is.
    if (!std::exchange(authority->serverNormalRepairRequested, true)) LockRepair();
}

void NetworkPlayerAvatar::StopRepair() {
    state.serverNormalRepairing = false;
    authority->serverNormalRepairRequested = false;
}

void NetworkPlayerAvatar::LockRepair() {
    const double now = Net::Time();
    const double readyAt = RepairReadyAt(authority->serverLastDamageAt, now);
    // All past deadlines mean the same, and a sailing ship would send a new one to its observers in every frame.
    if (readyAt > now) state.serverRepairLockUntil = readyAt;
    // The pulse can only be put off, never brought forward: one due at 12 stays at 12 when the
    // ship is ready at 10. Stopping and asking again therefore gains no earlier pulse.
    authority->serverNextNormalRepairPulse = std::max(authority->serverNextNormalRepairPulse, readyAt);
}

// Turns a standing request into pulses of health. The request may wait here until the lock has run
// out; sailing, sinking or full health cancels it, and the captain must then ask again.
void NetworkPlayerAvatar::TickServerRepair(double now) {
    if (authority->serverDestination) LockRepair();
    if (authority->serverDestination || IsSunk() || state.normalizedHealth >= 1) return StopRepair();

    state.serverNormalRepairing = authority->serverNormalRepairRequested && now >= state.serverRepairLockUntil;
    if (!state.serverNormalRepairing || now < authority->serverNextNormalRepairPulse) return;

    // The rate is a share of full health, not hull points: 0.95 plus a rate of 0.1 stops at 1.
    SetServerHealth(Math::Clamp01(state.normalizedHealth + authority->serverNormalRepairRate));
    ++state.serverRepairPulseSerial;
    // Counted from now and not from the time the pulse was due, so a late tick does not cause
    // several pulses in a row.
    authority->serverNextNormalRepairPulse = now + ServerNormalRepairPulseInterval;
    if (state.normalizedHealth >= 1) state.serverNormalRepairing = false;
    authority->worldDirty = true;
}

// Takes hull points and converts them to the stored ratio: 50 points on a hull at 0.5 of 200 give
// 150 / 200, or 0.75. A sunk ship is not raised this way.
void NetworkPlayerAvatar::ServerRestoreHealth(float amount) {
    if (amount <= 0 || IsSunk()) return;
    const float maximum = state.maximumHealth;
    SetServerHealth(std::min(maximum, state.normalizedHealth * maximum + amount) / maximum);
    SaveWorldSoon();
}

void NetworkPlayerAvatar::RequestRespawn() {
    if (IsSunk() && TryPace(client->nextRespawnSubmit, CommandRules::Respawn)) Send(CmdRequestRespawn{});
}

void NetworkPlayerAvatar::On(CmdRequestRespawn) {
    if (!AllowCommand(authority->nextRespawnCommand, CommandRules::Respawn)) return;
    // The server measures the delay from its own time of sinking; a request that comes too early
    // is dropped and has to be sent again.
    if (IsSunk() && Net::Time() >= authority->serverSunkAt + PlayerRespawnController::ManualDelay) ServerRespawn();
}

void NetworkPlayerAvatar::ServerRespawn() {
    // This comes before the search for a spawn, which picks its point and compares ships by the
    // current map.
    ServerLeaveBonusMap();
    const int ordinal = authority->serverLoadTestPvpLifecycle ? LoadTestCaptain::Ordinal(PlayerId()) : -1;
    PlaceShip({ordinal > 0 ? LoadTestCaptain::PairPosition(ordinal) : FindSafeServerSpawn(),
               MapSpawnSystem::RandomHeading()});

    SetServerHealth(PlayerRespawnController::SpawnHealth);
    authority->serverPvpLifeOperationId = Guid::NewText();
    authority->serverProtectionUntil = Net::Time() + PlayerRespawnController::ProtectionDuration;
    MakeNpcsForget();
    SaveWorldSoon();
    Send(TargetRespawned{CurrentPose()});
    if (authority->serverLoadTestPvpLifecycle)
        Log::Info("[PVP_RESPAWN_SERVER] player={} health={:.3f} protectionSeconds=15", PlayerId(),
                  state.normalizedHealth);
}

// Tries 30 random points and takes the first with no other floating ship of the same map too near.
// If all fail, the next point is returned unchecked, so a crowded map cannot hold up a respawn for
// ever.
Vec3 NetworkPlayerAvatar::FindSafeServerSpawn() const {
    const std::vector<NetworkPlayerAvatar*> captains = ServerAvatars();
    const std::vector<NetworkNpcAvatar*> npcs = Scene::All<NetworkNpcAvatar>();
    const auto anyNear = [this](const auto& ships, Vec3 point, float distance) {
        return std::ranges::any_of(ships, [&](const auto* ship) {
            return ship->NetworkId() != NetworkId() && !ship->IsSunk() && ship->MapId() == state.mapId &&
                   Math::SquaredFlatDistance(ship->Owner().Position(), point) < distance * distance;
        });
    };

    for (int attempt = 0;; ++attempt) {
        const Vec3 point = MapSpawnSystem::RandomPoint(MapExtent::SailingHeight, state.mapId);
        if (attempt == SpawnAttempts) return point;
        if (!anyNear(captains, point, SpawnDistanceToCaptains) && !anyNear(npcs, point, SpawnDistanceToNpcs))
            return point;
    }
}

void NetworkPlayerAvatar::On(const TargetRespawned& reply) {
    PlaceLocalShip(reply.spawn);
    if (auto* hull = PlayerShipComponent<Damageable>())
        hull->SynchronizeHealth(state.maximumHealth, PlayerRespawnController::SpawnHealth);
    RecenterCamera();
}

Task<> NetworkPlayerAvatar::On(CmdRefreshUpgrades) {
    if (!AllowCommand(authority->nextUpgradeRefreshCommand, CommandRules::UpgradeRefresh)) co_return;
    // Without an answer from the backend the present values stay in force.
    if (const auto upgrades = co_await HttpEconomyAuthority::GetServerUpgradesAsync(PlayerId()))
        ApplyServerUpgrades(*upgrades);
}

void NetworkPlayerAvatar::ApplyServerUpgrades(const UpgradeState& upgrades) {
    state.maximumHealth = ShipUpgradeRules::HullHealth(upgrades.hull);
    authority->serverNormalRepairRate = ShipUpgradeRules::RepairRate(upgrades.repairCrew);
    authority->serverBroadsideReload = ShipUpgradeRules::ReloadTime(upgrades.gunnery);
    authority->serverMoveSpeed =
        ShipUpgradeRules::SailSpeed(upgrades.sail, SkillRules::ClampPoints(upgrades.repairPoints));
    // The ratio is kept and set again under the new maximum: a hull at 50 of 100 becomes 75 of
    // 150.
    SetServerHealth(state.normalizedHealth);
}

void NetworkPlayerAvatar::On(CmdSetCebeActive command) {
    if (AllowCommand(authority->nextCebeCommand, CommandRules::Cebe)) authority->serverCebeActive = command.active;
}

// The command is taken by value, so the id referred to below lives in the coroutine and outlasts
// the waits.
Task<> NetworkPlayerAvatar::On(CmdSetShipDesign command) {
    if (!AllowCommand(authority->nextDesignCommand, CommandRules::Design)) co_return;
    const std::string& id = command.requestedDesign;
    const ShipDesignDefinition* design =
        Text::Length(id) <= MaxDesignIdLength ? ShipDesignCatalog::TryGet(id) : nullptr;
    if (!design) {
        RegisterSecurityViolation("invalid_ship_design", InvalidDesignWeight);
        co_return;
    }

    const auto balance = co_await HttpEconomyAuthority::GetServerEconomyAsync(PlayerId());
    if (!balance) co_return;
    ConfirmLevel(balance);
    int questIndex = 0;
    // The quest is fetched only for designs that need a chapter. If that fails, a default
    // QuestState supplies the index.
    if (design->RequiredChapter > 0)
        questIndex = (co_await HttpEconomyAuthority::GetServerQuestAsync(PlayerId())).value_or(QuestState{}).questIndex;

    const std::int64_t experience = ProgressionRules::TotalExperience(balance->level, balance->experience);
    // The captain may have left during the waits, so the connection is tested again. A design
    // still locked is ignored without a penalty.
    if (IsConnected() && ShipDesignCatalog::IsUnlocked(*design, experience, questIndex)) state.shipDesignId = id;
}

}
