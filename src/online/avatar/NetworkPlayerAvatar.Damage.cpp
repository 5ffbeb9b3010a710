/*
 * Applies hits to a player's ship on the server and reports player sinkings to the captain who
 * earned them. NPC and dragon hits pass through ServerTakeDamage, which may wait on the backend
 * for a cebe, so it judges a hit before that wait and again after it. A fatal hit between two
 * accounts must enter PvpRewardOutbox before the health is written, and Sink then ends the voyage.
 * ServerNotifyPvpReward later sends the reward, and its reply updates wallet, ranking, quests and
 * career on the client. Combat and protection are kept as absolute Net::Time() values in the
 * authority state.
 */
#include "combat/Damageable.h"
#include "combat/rules/BroadsideRules.h"
#include "engine/core/Scene.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarReports.h"
#include "online/avatar/AvatarServerState.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/PvPRankingSystem.h"
#include "online/session/PvpRewardOutbox.h"
#include "presentation/FloatingDamageText.h"
#include "quests/QuestManager.h"
#include "ui/shell/PlayerCareerStats.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Online {

namespace {

// Seconds.
constexpr double CombatMapLockDuration = 15;
// Upper limit on the wait before a sunk ship with a pending logout is removed; Sink applies it.
constexpr double SunkLogoutDelay = 2;
constexpr float NpcTruce = 20;
constexpr float SinkToastDuration = 3.5f;

/// Of the maximum health: enough to sink a ship through its cebe.
constexpr float LethalDragonShare = 1.2f;

constexpr Color SinkToastColor{1, 0.72f, 0.2f, 1};
constexpr Color RepeatSinkToastColor{0.75f, 0.75f, 0.75f, 1};

}

// A sunk ship does not count as in combat, even while its timer still runs.
bool NetworkPlayerAvatar::IsInServerCombat() const {
    return IsServer() && !IsSunk() && Net::Time() < authority->serverCombatUntil;
}

// Restarts the lock instead of adding to it: hits at 100 s and 110 s keep the ship in combat until
// 125 s.
void NetworkPlayerAvatar::EnterCombat() {
    authority->serverCombatUntil = Net::Time() + CombatMapLockDuration;
}

// Tower defense hits pass through spawn protection.
bool NetworkPlayerAvatar::IsDamageSpawnProtected(bool towerDefense) const {
    return Net::Time() < authority->serverProtectionUntil && !towerDefense;
}

// ServerTakeDamage asks this on both sides of its wait, so it must stay free of side effects.
bool NetworkPlayerAvatar::IsDamageApplicationAllowed(float amount, bool towerDefense) const {
    return IsServer() && !IsSunk() && ServerSecurityPolicy::IsFinitePositive(amount) &&
           !IsDamageSpawnProtected(towerDefense);
}

// Returns true once the new health has been written. A false result means the health was left
// alone, whichever check stopped the hit.
Task<bool> NetworkPlayerAvatar::ServerTakeDamage(float amount, NetworkPlayerAvatar* attacker,
                                                 std::function<bool()> stillValid, bool towerDefense) {
    if (!Net::Server::Require("ServerTakeDamage")) co_return false;
    const auto allowed = [&] {
        return IsDamageApplicationAllowed(amount, towerDefense) && (!stillValid || stillValid());
    };
    // The safe zone rule needs an attacker, so hits without one, such as those of NPCs and
    // dragons, still land there.
    if ((attacker && World::PvpZonePolicy::IsSafeZone(state.mapId)) || !allowed()) co_return false;

    // Taken now: the attacker may be gone after the wait, and has earned the kill all the same.
    const bool betweenAccounts = attacker && attacker != this && attacker->GuidPlayerId() && GuidPlayerId();
    const std::string attackerId = betweenAccounts ? attacker->PlayerId() : "";
    // The map and life as they were when the hit was dealt, to compare with those after the wait.
    const CombatContext context{state.mapId, authority->serverPvpLifeOperationId};
    if (authority->serverCebeActive) amount = co_await AbsorbWithCebe(amount);
    // During the wait the ship may have sunk, respawned into a new life or changed map. Without
    // this second look an old hit would strike the new life.
    if (!allowed() || authority->serverPvpLifeOperationId != context.life || state.mapId != context.map)
        co_return false;

    EnterCombat();
    authority->serverLastDamageAt = Net::Time();
    StopRepair();
    LockRepair();

    // Health is stored as a share of the maximum: 0.3 of 1000 is 300, and a hit of 400 leaves 0,
    // not -100.
    const float remaining = std::max(0.0f, state.maximumHealth * state.normalizedHealth - amount);
    // Queued before the health is written, so that no ship sinks to another account without its
    // reward on record. If the outbox refuses, the ship keeps its health.
    if (remaining <= 0 && betweenAccounts &&
        !PvpRewardOutbox::TryQueue(attackerId, PlayerId(), context.life, context.map))
        co_return false;
    SetServerHealth(remaining / state.maximumHealth);
    if (IsSunk()) Sink();
    SaveWorldSoon();
    co_return true;
}

// Spends one cebe for the hit and returns the damage still to be applied. When the payment fails
// or no cebe was left, that is the full amount; the second case also switches the cebe off, so
// that later hits skip the request.
Task<float> NetworkPlayerAvatar::AbsorbWithCebe(float amount) {
    const ConsumeResult paid = co_await OrOnError(HttpEconomyAuthority::ConsumeCebeAsync(PlayerId()));
    if (!paid.Success) co_return amount;
    if (paid.Inventory) SendConsumables(*paid.Inventory);
    if (!paid.Cebe) {
        authority->serverCebeActive = false;
        co_return amount;
    }
    Send(TargetQueueCebeIcon{});
    co_return Combat::BroadsideRules::CebeMultiplier* amount;
}

void NetworkPlayerAvatar::Sink() {
    authority->serverSunkAt = Net::Time();
    authority->serverDestination.reset();
    // Shortens a pending logout and does not start one. At 100 s, a removal due at 110 s moves to
    // 102 s, while one due at 101 s stays.
    if (auto& destroyAt = authority->combatLogoutDestroyAt)
        destroyAt = std::min(*destroyAt, Net::Time() + SunkLogoutDelay);
    ServerAbandonBonusMap();
}

void NetworkPlayerAvatar::MakeNpcsForget() const {
    for (NetworkNpcAvatar* npc : Scene::All<NetworkNpcAvatar>()) npc->ForgetPlayer(NetworkId(), NpcTruce);
}

// Combat starts before the hit is judged, so a hit that is then refused still holds the captain on
// the map.
Task<> NetworkPlayerAvatar::ServerApplyNpcDamage(float amount, Net::NetId /*npcNetId*/) {
    if (!Net::Server::Require("ServerApplyNpcDamage")) co_return;
    EnterCombat();
    co_await ServerTakeDamage(amount, nullptr, nullptr, false);
    if (IsServer() && IsSunk()) MakeNpcsForget();
}

Task<bool> NetworkPlayerAvatar::ServerApplyDragonDamage(float amount, bool lethal, std::string dragonMap) {
    // Holds its own copy of the map name and is asked again after the cebe wait, so a captain who
    // has left the dragon's map is spared.
    const auto stillThere = [this, dragonMap] { return state.mapId == dragonMap; };
    if (!co_await ServerTakeDamage(lethal ? LethalDragonShare * state.maximumHealth : amount, nullptr, stillThere,
                                   false))
        co_return false;
    if (IsSunk()) MakeNpcsForget();
    co_return true;
}

// The points and gold of this sinking come from the result, while the totals are read from the
// backend. If either read fails, no reply is sent.
Task<> NetworkPlayerAvatar::ServerNotifyPvpReward(PvpSinkResult result) {
    if (!Net::Server::Require("ServerNotifyPvpReward")) co_return;
    // Read anew: the kill may have waited in the outbox while the account moved on.
    const auto pvp = co_await HttpEconomyAuthority::GetServerPvpAsync(PlayerId());
    const auto balance = co_await HttpEconomyAuthority::GetServerEconomyAsync(PlayerId());
    ConfirmLevel(balance);
    if (!pvp || !balance) co_return;
    Send(TargetPvpSinkReward{result.BattlePoints, result.RepeatIndex, pvp->permanentPoints, pvp->seasonPoints,
                             pvp->seasonId, result.GoldReward, result.ExperienceReward, ReportWallet(balance)});
}

void NetworkPlayerAvatar::On(TargetQueueCebeIcon) {
    Presentation::FloatingDamageText::QueueIcon(PlayerShipComponent<Combat::Damageable>(),
                                                Presentation::CombatDamageIcon::Cebe);
}

// Quest and career count the sinking even when a repeated target earned no points; battlePoints
// decides just the wording and colour of the toast.
void NetworkPlayerAvatar::On(const TargetPvpSinkReward& reply) {
    ApplyWallet(reply.wallet);
    if (auto* ranking = PlayerShipComponent<PvPRankingSystem>())
        ranking->ApplyAuthoritativeAward(reply.permanentPoints, reply.seasonPoints, reply.seasonId, reply.battlePoints);
    if (auto* quests = PlayerShipComponent<Quests::QuestManager>()) quests->RegisterTimedPlayerKill();
    if (auto* career = PlayerShipComponent<UI::PlayerCareerStats>()) career->CountPlayerSunk();

    if (reply.battlePoints > 0)
        ShowToast(fmt::format("GEMİ BATIRILDI • +{} SAVAŞ PUANI • +{} ALTIN • +{} XP", reply.battlePoints,
                              reply.goldReward, reply.experienceReward),
                  SinkToastColor, SinkToastDuration);
    else
        ShowToast(fmt::format("GEMİ BATIRILDI • TEKRAR HEDEF ÖDÜLÜ YOK ({}/24s)", reply.repeatIndex),
                  RepeatSinkToastColor, SinkToastDuration);
}

// Restores totals without an award, unlike the sinking reply above.
void NetworkPlayerAvatar::On(const TargetSyncPvpState& reply) {
    if (auto* ranking = PlayerShipComponent<PvPRankingSystem>())
        ranking->RestoreAccountState(reply.permanentPoints, reply.seasonPoints, reply.seasonId);
}

}
