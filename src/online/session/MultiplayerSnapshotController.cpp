/*
 * Lets captains meet without a game server by polling a realtime service. At each send interval
 * OnFrame publishes the local ship, turns the polled snapshots into proxy ships and applies the
 * hits reported against this captain. Attacks by the local captain go through RequestAttack, which
 * checks protection, asks the service and pays out rewards. The service is made in OnStart and
 * dropped in OnDestroy, and `remotes` keeps one handle per captain seen.
 */
#include "online/session/MultiplayerSnapshotController.h"

#include "combat/Damageable.h"
#include "combat/PlayerProgression.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "online/backend/GameSession.h"
#include "online/session/DevelopmentRealtimePlayerService.h"
#include "online/session/PlayerRespawnController.h"
#include "online/session/PvPRankingSystem.h"
#include "online/session/RemotePlayerProxy.h"
#include "social/FleetSession.h"
#include "social/GroupRewardService.h"
#include "world/MapWorldManager.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Online {

using World::MapWorldManager;

namespace {
// Counted from the latest accepted attack or hit taken, so each new one starts the time anew.
constexpr float PvpCombatSeconds = 10;
}

void MultiplayerSnapshotController::OnStart() {
    service = std::make_unique<DevelopmentRealtimePlayerService>();
    service->Connect(GameSession::PlayerId(), GameSession::AccessToken());
}

void MultiplayerSnapshotController::OnEnable() {
    ShowProxies(true);
}

void MultiplayerSnapshotController::OnDisable() {
    ShowProxies(false);
}

// Proxies are hidden, not destroyed, while the controller is disabled, so they are there again
// when it is enabled. A handle may have lost its proxy, hence the check.
void MultiplayerSnapshotController::ShowProxies(bool shown) {
    for (const auto& [playerId, proxy] : remotes)
        if (proxy) proxy->Owner().SetActive(shown);
}

void MultiplayerSnapshotController::OnDestroy() {
    service.reset();
    // The map is emptied before the proxies are destroyed, so nothing that runs during their
    // destruction can find them in it.
    for (const auto& [playerId, proxy] : std::exchange(remotes, {}))
        if (proxy) proxy->Owner().Destroy();
}

float MultiplayerSnapshotController::PvpCombatRemaining() const {
    // Never negative: 0 once the time is over, or if there was no PvP combat.
    return std::max(0.0f, pvpCombatUntil - Clock::UnscaledTime());
}

void MultiplayerSnapshotController::OnFrame() {
    if (!service || !GameSession::IsAuthenticated() || Clock::UnscaledTime() < nextSend) return;
    // Counted from now and not from the time that was due, so a long frame is not followed by a
    // burst of sends to catch up.
    nextSend = Clock::UnscaledTime() + SendInterval;
    service->Publish(LocalSnapshot());
    SynchronizeProxies(service->Poll(MapWorldManager::CurrentMapId()));
    for (const NetworkCombatEvent& event : service->PollCombatEvents()) ApplyCombatEvent(event);
}

NetworkPlayerSnapshot MultiplayerSnapshotController::LocalSnapshot() {
    // Health is required, so the component is added if it is missing. The others are optional:
    // without them the captain is published with level 1, rank 1 and no battle-point protection.
    const auto& health = Owner().Ensure<Combat::Damageable>();
    const auto* progression = Owner().Get<Combat::PlayerProgression>();
    const auto* ranking = Owner().Get<PvPRankingSystem>();
    const auto* respawn = Owner().Get<PlayerRespawnController>();
    return {.PlayerId = GameSession::PlayerId(),
            .Nickname = GameSession::Nickname(),
            .MapId = MapWorldManager::CurrentMapId(),
            .Position = Owner().Position(),
            .Rotation = Owner().Rotation(),
            .MaximumHealth = health.MaximumHealth(),
            .NormalizedHealth = health.NormalizedHealth(),
            .IsInvulnerable = health.IsInvulnerable(),
            .HasBattlePointProtection = respawn && respawn->HasBattlePointProtection(),
            .NewCaptain = GameSession::HasNewCaptainMedal(),
            .Level = progression ? progression->Level() : 1,
            .BattleRank = ranking ? ranking->Rank() : 1,
            .ServerTime = Clock::PreciseUnscaledTime()};
}

void MultiplayerSnapshotController::SynchronizeProxies(const std::vector<NetworkPlayerSnapshot>& snapshots) {
    const std::string map = MapWorldManager::CurrentMapId();
    for (const NetworkPlayerSnapshot& snapshot : snapshots) {
        if (snapshot.PlayerId == GameSession::PlayerId() || snapshot.MapId != map) continue;
        // A captain not seen before gets an empty handle here. That and a handle whose proxy is
        // gone both test false, and both lead to a new proxy.
        Handle<RemotePlayerProxy>& proxy = remotes[snapshot.PlayerId];
        if (proxy) {
            proxy->Apply(snapshot, false);
        } else {
            proxy = &Scene::Create("RemotePlayer_" + snapshot.PlayerId).Add<RemotePlayerProxy>();
            proxy->Initialize(snapshot);
        }
    }
    // Keeps a proxy only if it is on the current map and was last seen no longer than Timeout ago.
    // After a change of map, those still on the old one go at the next poll without waiting for
    // the timeout. Empty handles are dropped too.
    std::erase_if(remotes, [&map](const auto& entry) {
        const RemotePlayerProxy* proxy = entry.second;
        if (proxy && proxy->MapId() == map && Clock::UnscaledTime() - proxy->LastSeenAt() <= Timeout) return false;
        if (proxy) proxy->Owner().Destroy();
        return true;
    });
}

CombatAttackResult MultiplayerSnapshotController::RequestAttack(const RemotePlayerProxy* target, float damage,
                                                                float range, float reloadDuration,
                                                                int32_t ammunitionType, int32_t cannonCount) {
    // While the controller is disabled its proxies are hidden, so it refuses attacks on them as
    // well.
    if (!service || !target || !IsEnabled()) return CombatAttackResult::Refused("Ağ servisi hazır değil.");
    const CombatAttackRequest request{.AttackerId = GameSession::PlayerId(),
                                      .TargetId = target->PlayerId(),
                                      .MapId = MapWorldManager::CurrentMapId(),
                                      .AttackerPosition = Owner().Position(),
                                      .AttackRange = range,
                                      .RequestedDamage = damage,
                                      .ReloadDuration = reloadDuration,
                                      .AmmunitionType = ammunitionType,
                                      .CannonCount = cannonCount,
                                      .TargetIsGroupMember = target->IsGroupMember() ||
                                                             Social::FleetSession::IsMember(target->PlayerId())};
    // Checked before the service is asked, so an attack refused here changes neither the last
    // combat message nor the PvP timer.
    if (const auto refusal = PvpProtectionRefusal(request, GameSession::HasNewCaptainMedal(), target->NewCaptain()))
        return CombatAttackResult::Refused(*refusal);

    CombatAttackResult result = service->RequestAttack(request);
    lastCombatMessage = result.Message;
    // Any accepted request counts, healing shot included.
    if (result.Accepted) pvpCombatUntil = Clock::UnscaledTime() + PvpCombatSeconds;
    if (result.TargetSunk) {
        Social::GroupRewardService::Grant(Owner().Get<Combat::PlayerProgression>(), result.GoldReward,
                                          result.ExperienceReward);
        if (auto* ranking = Owner().Get<PvPRankingSystem>()) ranking->ApplyServerAward(result.BattlePointsAwarded);
    }
    return result;
}

// Checks protection again on the receiving side: a new captain, or one in a safe zone, ignores the
// hit even if the attacker's side let it through.
void MultiplayerSnapshotController::ApplyCombatEvent(const NetworkCombatEvent& event) {
    if (event.TargetId != GameSession::PlayerId() || GameSession::HasNewCaptainMedal() ||
        World::PvpZonePolicy::IsSafeZone(MapWorldManager::CurrentMapId()))
        return;
    // A hit that TakeDamage turns down leaves the last attacker and the PvP timer as they were.
    if (!Owner().Ensure<Combat::Damageable>().TakeDamage(event.Damage, nullptr, event.Critical)) return;
    lastAttackerNickname = event.AttackerNickname;
    pvpCombatUntil = Clock::UnscaledTime() + PvpCombatSeconds;
}

}
