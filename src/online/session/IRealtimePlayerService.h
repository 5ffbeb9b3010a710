/*
 * Holds the records and the polled interface through which captains see and attack each other
 * without a game server. Snapshots go out through Publish and come in through Poll, RequestAttack
 * answers an attack directly, and hits are fetched with PollCombatEvents. The protection rule is a
 * free function, so a caller can apply it before it asks any service.
 */
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Online {

struct NetworkPlayerSnapshot {
    std::string PlayerId;
    std::string Nickname;
    std::string MapId;
    Vec3 Position{0, 0, 0};
    Quat Rotation{1, 0, 0, 0};
    float MaximumHealth = 0;
    float NormalizedHealth = 0;
    bool IsInvulnerable = false;
    bool HasBattlePointProtection = false;
    bool NewCaptain = false;
    int32_t Level = 0;
    int32_t BattleRank = 0;
    // MultiplayerSnapshotController fills this from the sender's own unscaled clock.
    double ServerTime = 0;
};

struct CombatAttackRequest {
    std::string AttackerId;
    std::string TargetId;
    std::string MapId;
    Vec3 AttackerPosition{0, 0, 0};
    float AttackRange = 0;
    float RequestedDamage = 0;
    float ReloadDuration = 0;
    // A Combat::AmmunitionType as a plain number. PvpProtectionRefusal compares it with Healing.
    int32_t AmmunitionType = 0;
    int32_t CannonCount = 0;
    bool TargetIsGroupMember = false;
};

// By default a refusal without damage or rewards, so Refused has only the reason to add.
struct CombatAttackResult {
    bool Accepted = false;
    std::string Message;
    float AppliedDamage = 0;
    float TargetNormalizedHealth = 0;
    // MultiplayerSnapshotController pays out the three rewards below only when this is set.
    bool TargetSunk = false;
    int32_t GoldReward = 0;
    int32_t ExperienceReward = 0;
    int32_t BattlePointsAwarded = 0;

    [[nodiscard]] static CombatAttackResult Refused(std::string_view reason) {
        CombatAttackResult result;
        result.Message = reason;
        return result;
    }
};

struct NetworkCombatEvent {
    std::string AttackerId;
    std::string AttackerNickname;
    std::string TargetId;
    float Damage = 0;
    bool Critical = false;
};

/// Why a safe zone or a new captain's medal forbids the attack. Healing shot is always allowed.
[[nodiscard]] std::optional<std::string_view> PvpProtectionRefusal(const CombatAttackRequest& request,
                                                                   bool attackerIsNew, bool targetIsNew);

/// A polled source of other captains, for playing without a game server.
class IRealtimePlayerService {
public:
    virtual ~IRealtimePlayerService() = default;

    virtual void Connect(std::string_view playerId, std::string_view accessToken) = 0;
    virtual void Publish(const NetworkPlayerSnapshot& snapshot) = 0;
    // The controller skips its own captain and other maps itself, so a result that contains them
    // does no harm there.
    virtual std::vector<NetworkPlayerSnapshot> Poll(std::string_view currentMapId) = 0;
    virtual CombatAttackResult RequestAttack(const CombatAttackRequest& request) = 0;
    // The controller applies each event as damage, so one that is returned by two polls would hit
    // twice.
    virtual std::vector<NetworkCombatEvent> PollCombatEvents() = 0;
};

}
