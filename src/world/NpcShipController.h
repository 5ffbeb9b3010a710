#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Entity.h"
#include "world/NpcSeaRoute.h"
#include "world/rules/NpcArchetype.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::World {

/// One ship of the local fleet: patrols, and fights or flees once a captain has fired at it. Its times are game time.
class NpcShipController : public Component {
public:
    /// The name of the child that is hidden while the ship is sunk.
    static constexpr std::string_view VisualRootName = "Model";

    /// Seconds from sinking to the respawn, or to the removal of a ship that does not respawn.
    float respawnDelay = 5;

    [[nodiscard]] static std::string_view KindName(NpcArchetype type);

    [[nodiscard]] std::string RoleName() const;
    [[nodiscard]] const std::string& CurrentState() const { return currentState; }
    [[nodiscard]] int32_t NpcLevel() const { return npcLevel; }
    [[nodiscard]] NpcArchetype Archetype() const { return archetype; }
    [[nodiscard]] bool IsSunk() const;
    [[nodiscard]] bool IsSlowed() const;
    [[nodiscard]] float MovementMultiplier() const { return slowMultiplier; }
    [[nodiscard]] bool IsProvoked() const { return provoked; }
    [[nodiscard]] static constexpr bool RequiresProvocation() { return true; }
    /// An admiral reloads faster as he sinks.
    [[nodiscard]] float CurrentFireInterval() const;

    /// Takes the profile of the kind, and forgets any provocation.
    void ConfigureArchetype(NpcArchetype type, int32_t level);
    void ApplyMapBehaviour(int32_t level, int32_t column);
    void ApplyMapDifficulty(int32_t level, float statMultiplier);
    void ApplyBalancedDamage(float value) { damage = std::max(0.0f, value); }
    void SetDisplayName(std::string name);
    void SetRespawnEnabled(bool enabled) { respawns = enabled; }

    void ApplySlow(float multiplier, float duration);
    /// Forgets the captain and ignores him for the given seconds.
    void ResetPlayerAggro(float safeDuration);

private:
    /// How a kind of ship sails and fights. Distances are world units.
    struct Profile {
        float attackRange = 11;
        float fireInterval = 1.6f;
        float moveSpeed = 3.4f;
        /// Degrees a second.
        float turnSpeed = 95;
        float preferredRange = 8.5f;
        float fleeHealthThreshold = 0.3f;
        float fleeDistance = 15;
        float detectionRange = 20;
        float minimumRoamDistance = 25;
        int32_t visualProjectileCount = 1;
    };

    struct Admiral {
        int32_t phase = 1;
        int32_t patternCounter = 0;
        std::optional<size_t> pendingPattern;
        float pendingAttackAt = 0;
        Handle<Entity> warningBeacon;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    std::shared_ptr<Component> Copy() const override;

    void OnDamaged();
    void OnDied();
    void Respawn();
    void SetShown(bool shown);

    void Engage(Combat::Damageable& captain);
    void Patrol(std::string_view shownState = "Devriye geziyor");
    void PickPatrolTarget();
    void Move(Vec3 direction);
    void TurnTowards(Vec3 direction);

    void FireAt(Combat::Damageable& captain);
    void FireSalvo(Combat::Damageable& captain, int32_t balls, float salvoDamage,
                   Combat::SpecialProjectileEffect effect, float spacing);
    void ResetAdmiral();
    void UpdateAdmiralPhase();
    [[nodiscard]] bool IsSpecialAttackDue() const;
    void BeginSpecialAttack();
    void TickSpecialAttack(Combat::Damageable& captain);

    NpcArchetype archetype = NpcArchetype::Pirate;
    int32_t npcLevel = 1;
    std::string displayName;
    Profile profile;
    float damage = 8;
    bool respawns = true;

    Handle<Combat::Damageable> health;
    Handle<Combat::Damageable> player;
    std::string currentState = "Bekliyor";
    bool provoked = false;
    float ignorePlayerUntil = 0;
    float nextFireTime = 0;
    int32_t salvoCounter = 0;
    Admiral admiral;
    float slowMultiplier = 1;
    float slowedUntil = 0;
    std::optional<float> respawnAt;
    Vec3 patrolTarget;
    NpcSeaRoute seaRoute;
};

}
