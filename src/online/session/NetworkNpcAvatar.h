#pragma once

#include "engine/core/Entity.h"
#include "engine/net/Replica.h"
#include "online/session/NetworkNpcProtocol.h"
#include "online/session/rules/NpcFleetRules.h"
#include "world/rules/NpcArchetype.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Galeborne::World {
class NpcSeaRoute;
}

namespace Galeborne::Online {

class NetworkNpcView;
class NetworkPlayerAvatar;

/// A computer-driven ship, or the dragon. The server alone steers and changes it; its times are network time.
class NetworkNpcAvatar : public Net::Replica<NetworkNpcAvatar, NetworkNpcProtocol> {
public:
    /// The height at which ships sail.
    /// The height above its position at which the dragon flies.
    static constexpr float DragonHeight = 2.7f;

    NetworkNpcAvatar();
    ~NetworkNpcAvatar() override;

    /// Fills an entity as the template "Network/NetworkNpcAvatar".
    static void BuildTemplate(Entity& ship);
    /// A navigable point anywhere on the map.
    [[nodiscard]] static Vec3 RandomPoint(const std::string& map);

    [[nodiscard]] const std::string& MapId() const { return state.mapId; }
    [[nodiscard]] const std::string& DisplayName() const { return state.npcName; }
    [[nodiscard]] bool IsSunk() const { return state.sunk; }
    [[nodiscard]] bool IsBoarded() const { return state.boarded; }
    [[nodiscard]] World::NpcArchetype Archetype() const { return static_cast<World::NpcArchetype>(state.archetype); }
    [[nodiscard]] bool IsDragon() const { return Archetype() == World::NpcArchetype::Dragon; }
    [[nodiscard]] float NormalizedHealth() const;
    [[nodiscard]] int32_t NpcLevel() const;
    [[nodiscard]] int32_t BoardingProtection() const;
    /// Server: new for every life, so that the backend ties a late or repeated result to the right one.
    [[nodiscard]] const std::string& LifeOperationId() const { return serverLifeOperationId; }

    void Configure(std::string assignedMap, std::string assignedName, World::NpcArchetype type, Vec3 position);
    void ConfigureTutorial(std::string assignedMap, Vec3 position);
    void ConfigureBonus(std::string assignedMap, std::string_view color, int32_t wave, Vec3 position);

    /// A lethal hit may destroy this ship before the call returns.
    void ServerTakeDamage(float amount, NetworkPlayerAvatar* attacker);
    void ForgetPlayer(Net::NetId playerNetId, float ignoreDuration);
    /// The part of the ship's maximum health that this captain has shot away.
    [[nodiscard]] float ContributionOf(Net::NetId playerNetId) const;
    /// Reserves the ship until `FinishBoarding`.
    [[nodiscard]] bool TryBeginBoarding();
    void FinishBoarding(bool success);

    /// The dragon's box: a trigger around its flying body.
    void FitDragonCollider();

private:
    friend Replica;

    struct DamageShare {
        Net::NetId player = 0;
        float damage = 0;
    };

    /// An admiral's special salvo or the dragon's breath, announced and not yet landed.
    struct PendingAttack {
        size_t pattern = 0;
        double landsAt = 0;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnClientStart() override;
    void On(RpcShowDragonFlame flame);
    void On(RpcShowNpcBroadside broadside);

    void ApplyFigures(const NpcFleetRules::ShipFigures& figures);
    void BeginLife(Vec3 position);
    void Respawn();
    void Sink(NetworkPlayerAvatar& killer);
    void DistributeServerRewards(const NetworkPlayerAvatar& killer);
    /// Afloat on this map, has damaged the ship, and is not being ignored.
    [[nodiscard]] bool IsAggroCandidate(const NetworkPlayerAvatar* player) const;

    void ServerTick();
    [[nodiscard]] bool CanEngage(const NetworkPlayerAvatar* player) const;
    [[nodiscard]] bool DecisionDue();
    void ResolveTarget();
    void FireSalvo();
    void TickSpecialSalvo();
    void ServerFireAtTarget(NetworkPlayerAvatar* victim, float rolledDamage, int32_t ammunition);
    void Patrol();
    void PickPatrol();
    /// False when the route leads no further.
    bool Move(Vec3 direction);
    /// Answers the angle that is left to turn.
    float TurnTowards(Vec3 direction);

    void TickDragon();
    void LandDragonAttack(float squaredDistance);
    [[nodiscard]] bool CanDragonPursue(const NetworkPlayerAvatar* player) const;
    [[nodiscard]] NetworkPlayerAvatar* SelectDragonTarget() const;
    Task<> ApplyDragonHit(Handle<NetworkPlayerAvatar> victim);

    float damage = 1200;
    float speed = 3.4f;
    std::string serverLifeOperationId;
    bool boardingResolution = false;
    double respawnAt = 0;

    /// In the order of first hits, which is the order of the rewards. A ship with any share is provoked.
    std::vector<DamageShare> damageByPlayer;
    std::map<Net::NetId, double> ignoredPlayersUntil;
    Handle<NetworkPlayerAvatar> target;
    Vec3 patrolTarget;
    /// The training pirate stays near here, in view of a captain who is still reading the instructions.
    std::optional<Vec3> station;
    std::unique_ptr<World::NpcSeaRoute> seaRoute;
    double nextDecision = 0;
    double nextShot = 0;
    int32_t salvoCounter = 0;
    std::optional<PendingAttack> pendingAttack;

    Net::NetId lastDragonVictim = 0;
    int32_t dragonHits = 0;
    bool dragonHitInFlight = false;

    Handle<NetworkNpcView> view;
};

}
