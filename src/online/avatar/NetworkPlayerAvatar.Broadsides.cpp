/*
 * Resolves broadsides against captains and NPC ships on the server. A request passes a pace and an
 * ammunition check, and one that comes slightly early is held until the guns are loaded. Firing
 * starts the reload and combat state, has the backend pay for the shot, checks both ships again
 * after that wait and then rolls and applies the salvo. A captain's ship has one such shot under
 * way at a time. The reply handlers bring the result, icons, stock and sound to the clients.
 */
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/ShipCombatController.h"
#include "combat/rules/BroadsideRules.h"
#include "engine/core/Random.h"
#include "engine/net/Client.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/LoadTestCaptain.h"
#include "online/avatar/rules/SalvoRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "online/session/NetworkNpcAvatar.h"
#include "presentation/FloatingDamageText.h"
#include "presentation/GameAudioBus.h"
#include "quests/rules/NewCaptainMedalPolicy.h"
#include "ui/shell/PlayerCareerStats.h"
#include "world/MapWorldManager.h"
#include "world/rules/PvpZonePolicy.h"

namespace Galeborne::Online {

using namespace Combat;
using Presentation::CombatDamageIcon;

namespace {

/// Seconds. A client fires the moment it has reloaded, and jitter and the server's frames make that look early.
constexpr double EarlyBroadsideTolerance = 0.2;
constexpr float InvalidAmmunitionWeight = 3;
constexpr float RemoteCannonVolume = 0.82f;

constexpr float LoadTestDamageToCaptains = 250;
constexpr float LoadTestLeastDamageToNpcs = 2200;
constexpr float LoadTestMostDamageToNpcs = 3800;

TargetBroadsideResult ResultOf(const Salvo& salvo) {
    return {salvo.fired, salvo.hits, salvo.amount, salvo.critical};
}

}

void NetworkPlayerAvatar::RequestBroadside(const NetworkPlayerAvatar& target, int ammunition, bool powder) {
    if (&target == this) return;
    // The reply does not say what kind of shot it answers, so the client remembers it here for its
    // career count.
    client->healingBroadside = SalvoRules::IsHealing(ammunition);
    Send(CmdRequestBroadside{target.NetworkId(), ammunition, powder});
}

void NetworkPlayerAvatar::RequestBroadside(const NetworkNpcAvatar& target, int ammunition, bool powder) {
    client->healingBroadside = false;
    Send(CmdRequestNpcBroadside{target.NetworkId(), ammunition, powder});
}

void NetworkPlayerAvatar::On(CmdRequestBroadside command) {
    // Pace is tested first, so a command that comes too fast is dropped before its ammunition can
    // count as a violation.
    if (AllowCommand(authority->nextPlayerAttackCommand, CommandRules::PlayerAttack) &&
        AcceptAmmunition(command.requestedAmmunition))
        FireWhenReloaded([this, command](double started) { FireAtCaptain(command, started); });
}

void NetworkPlayerAvatar::On(CmdRequestNpcBroadside command) {
    if (AllowCommand(authority->nextNpcAttackCommand, CommandRules::NpcAttack) &&
        AcceptAmmunition(command.requestedAmmunition))
        FireWhenReloaded([this, command](double started) { FireAtNpc(command, started); });
}

bool NetworkPlayerAvatar::AcceptAmmunition(int ammunition) {
    if (IsDefined(static_cast<AmmunitionType>(ammunition))) return true;
    RegisterSecurityViolation("invalid_ammunition", InvalidAmmunitionWeight);
    return false;
}

void NetworkPlayerAvatar::FireWhenReloaded(std::function<void(double)> fire) {
    // Seconds the guns still need. At 0.15 the shot is held for TickHeldBroadside; at 0.3 it is
    // dropped, as is any early shot while another is held.
    const double early = authority->nextServerBroadside - Net::Time();
    if (early <= 0) return fire(Net::Time());
    if (early > EarlyBroadsideTolerance || authority->heldBroadside) return;
    authority->heldBroadside = std::move(fire);
    authority->heldBroadsideDeadline = authority->nextServerBroadside;
}

void NetworkPlayerAvatar::TickHeldBroadside() {
    if (!authority->heldBroadside || Net::Time() < authority->heldBroadsideDeadline) return;
    // Taken out before it runs, so the slot is free for the next early shot whether or not this
    // one is fired.
    const auto fire = std::exchange(authority->heldBroadside, nullptr);
    // The reload may have changed since the shot was held, and a shot that is early again is
    // dropped. A valid one counts from its deadline, not from the frame that runs it: due at 10.00
    // and run at 10.03 with a reload of 5, it allows the next at 15.00, so late frames do not add
    // up.
    if (IsConnected() && Net::Time() >= authority->nextServerBroadside)
        fire(std::max(authority->heldBroadsideDeadline, authority->nextServerBroadside));
}

Task<> NetworkPlayerAvatar::FireAtCaptain(CmdRequestBroadside command, double started) {
    const Handle<NetworkPlayerAvatar> target = Net::Server::Find<NetworkPlayerAvatar>(command.targetNetId);
    if (!ReadyToFire() || !target || !IsPlayerCombatTargetAllowed(*target)) co_return;
    // Healing shot passes the zone and newcomer rules. At this point only the requested ammunition
    // is known, so the rules are asked once more when the backend has said what was loaded.
    if (const auto refusal = PvpRefusal(*target); refusal && !SalvoRules::IsHealing(command.requestedAmmunition)) {
        Send(TargetMapChangeNotice{*refusal});
        co_return;
    }
    if (!IsInBroadsideRange(*target)) co_return;

    // ReadyToFire sees the operation as pending while the lease lives, so this ship starts no
    // second shot at a captain or NPC during the wait.
    const auto lease = authority->serverBroadsideOperation.TryBegin();
    // A target that sinks and returns during the wait has another life id, and the shot aimed at
    // its former life must not hit the new one.
    const std::string targetLife = target->authority->serverPvpLifeOperationId;
    // Comes before the payment, so a shot that the backend refuses still costs the reload and
    // leaves the shooter in combat.
    const CombatContext context = BeginBroadside(started);
    if (LoadTestCaptain::Is(PlayerId())) co_return co_await FireLoadTestShot(target);

    const auto shot = co_await PayForBroadside(command.requestedAmmunition, command.requestedPowder);
    // Either ship may have sunk or left the map while the backend answered.
    if (!shot || !CombatContextStillValid(context) || !target || !IsPlayerCombatTargetAllowed(*target)) co_return;
    if (target->authority->serverPvpLifeOperationId != targetLife) co_return;
    // Without healing shot in stock the backend has loaded basic shot, and the protections hold again.
    if (!SalvoRules::IsHealing(shot->ammunition) && PvpRefusal(*target)) co_return;

    Send(RpcPlayRemoteBroadsideSound{});
    StartReload(started, shot->inventory);
    const Salvo salvo = SalvoRules::Roll(*shot, SalvoTarget::Captain);
    // Sent ahead of the damage, so the icon can be queued before the hit it belongs to.
    if (shot->powder) Send(TargetQueueDamageIcon{command.targetNetId, static_cast<int>(CombatDamageIcon::Powder)});
    if (SalvoRules::IsHealing(shot->ammunition))
        target->ServerRestoreHealth(salvo.amount);
    else
        co_await target->ServerTakeDamage(salvo.amount, this, nullptr, false);
    Send(ResultOf(salvo));
}

Task<> NetworkPlayerAvatar::FireAtNpc(CmdRequestNpcBroadside command, double started) {
    const Handle<NetworkNpcAvatar> target = Net::Server::Find<NetworkNpcAvatar>(command.targetNetId);
    // Asked before and after the payment, because the target can vanish, sink or change maps in
    // between. It cannot tell a ship that sank and came back, which is why the life id is compared
    // as well.
    const auto canBeHit = [&] {
        return target && target->IsServer() && !target->IsSunk() && target->MapId() == state.mapId;
    };
    if (!ReadyToFire() || !canBeHit() || !IsInBroadsideRange(*target)) co_return;

    const auto lease = authority->serverBroadsideOperation.TryBegin();
    const std::string targetLife = target->LifeOperationId();
    const CombatContext context = BeginBroadside(started);
    // A load test shot is not paid for, so the reload set by BeginBroadside stands. The damage is
    // a whole number between 2200 and 3800.
    if (LoadTestCaptain::Is(PlayerId())) {
        target->ServerTakeDamage(
            Math::RoundHalfEven(Random::Float(LoadTestLeastDamageToNpcs, LoadTestMostDamageToNpcs)), this);
        co_return;
    }

    const auto shot = co_await PayForBroadside(command.requestedAmmunition, command.requestedPowder);
    if (!shot || !CombatContextStillValid(context) || !canBeHit() || target->LifeOperationId() != targetLife) co_return;

    Send(RpcPlayRemoteBroadsideSound{});
    StartReload(started, shot->inventory);
    const Salvo salvo = SalvoRules::Roll(*shot, SalvoTarget::Npc);
    if (shot->powder) Send(TargetQueueDamageIcon{command.targetNetId, static_cast<int>(CombatDamageIcon::Powder)});
    target->ServerTakeDamage(salvo.amount, this);
    Send(ResultOf(salvo));
}

Task<> NetworkPlayerAvatar::FireLoadTestShot(Handle<NetworkPlayerAvatar> target) {
    const float before = target->NormalizedHealth();
    const bool protectedBefore = target->IsDamageSpawnProtected(false);
    co_await target->ServerTakeDamage(LoadTestDamageToCaptains, this, nullptr, false);
    // Dealing damage waits, and the target may be gone afterwards.
    if (!target) co_return;

    const float after = target->NormalizedHealth();
    // The applied damage is worked out from the health itself, so it shows what protection took
    // away: from 0.80 to 0.75 of 4000 hit points is 200, though 250 were dealt. Health that rose
    // during the wait is logged as 0.
    Log::Info("[PVP_DAMAGE_SERVER] attacker={} target={} before={:.3f} after={:.3f} protected={} applied={:.0f}",
              PlayerId(), target->PlayerId(), before, after, protectedBefore,
              std::max(0.0f, (before - after) * target->MaximumHealth()));
    Send(TargetBroadsideResult{1, 1, LoadTestDamageToCaptains, false});
}

bool NetworkPlayerAvatar::ReadyToFire() const {
    return !IsSunk() && !authority->serverBroadsideOperation.IsPending();
}

bool NetworkPlayerAvatar::IsPlayerCombatTargetAllowed(const NetworkPlayerAvatar& target) const {
    return &target != this && target.IsServer() && !IsSunk() && !target.IsSunk() && target.MapId() == state.mapId;
}

bool NetworkPlayerAvatar::IsInBroadsideRange(const Component& target) const {
    // Both sides are squared, which spares the root. A target exactly at the range can still be
    // hit.
    return Math::SquaredFlatDistance(target.Owner().Position(), Owner().Position()) <=
           BroadsideRules::Range * BroadsideRules::Range;
}

std::optional<std::string> NetworkPlayerAvatar::PvpRefusal(const NetworkPlayerAvatar& target) const {
    // The zone is asked first, so in a safe zone its text is given even when a captain is new. An
    // empty result means that the attack is allowed.
    if (World::PvpZonePolicy::IsSafeZone(state.mapId)) return "Güvenli bölgede PvP kapalıdır.";
    if (Quests::NewCaptainMedalPolicy::CanDealPvpDamage(IsNewCaptain(), target.IsNewCaptain())) return std::nullopt;
    // When both captains are new, the shooter is told of their own protection.
    return IsNewCaptain() ? "Acemi koruması açıkken oyunculara saldıramazsın." : "Hedef acemi korumasında.";
}

CombatContext NetworkPlayerAvatar::BeginBroadside(double started) {
    // Stands until the backend has said which cannons are mounted.
    authority->nextServerBroadside = started + authority->serverBroadsideReload;
    authority->broadsideStarted = started;
    // Whoever fires gives up their own protection, even if the shot is never paid for.
    authority->serverProtectionUntil = 0;
    EnterCombat();
    StopRepair();
    LockRepair();
    // The shooter's map and life at the moment of firing, which CombatContextStillValid compares
    // with those after the wait.
    return {state.mapId, authority->serverPvpLifeOperationId};
}

bool NetworkPlayerAvatar::CombatContextStillValid(const CombatContext& context) const {
    return IsServer() && !authority->securityDisconnecting &&
           ServerSecurityPolicy::IsSameCombatContext(IsConnected(), state.serverInitialized, IsSunk(), context.map,
                                                     state.mapId, context.life, authority->serverPvpLifeOperationId);
}

Task<std::optional<PaidBroadside>> NetworkPlayerAvatar::PayForBroadside(int ammunition, bool powder) {
    const ConsumeResult paid = co_await HttpEconomyAuthority::ConsumeBroadsideAsync(PlayerId(), ammunition, powder);
    // A missing inventory counts as a failed payment, since the reload is worked out from it.
    if (!paid.Success || !paid.Inventory) co_return std::nullopt;
    // Sent before the caller checks the target again, because the ammunition is spent even if the
    // shot is then dropped.
    SendConsumables(*paid.Inventory);
    // These are the values the backend loaded, which can differ from the request, so callers go by
    // this ammunition and powder.
    co_return PaidBroadside{paid.Ammunition, paid.FiredCannons, paid.CannonTier, paid.Powder, *paid.Inventory};
}

void NetworkPlayerAvatar::StartReload(double started, const InventoryState& inventory) {
    // Broadsides at towers may overlap, and the slow answer to an earlier one must not end a later one's reload.
    if (started < authority->broadsideStarted) return;
    // Counted from the start of the shot, so a slow answer does not lengthen it: started at 100,
    // answered at 100.4 and with a reload of 6, the guns are ready at 106.
    authority->nextServerBroadside = started + SalvoRules::Reload(inventory, authority->serverBroadsideReload);
}

void NetworkPlayerAvatar::SendConsumables(const InventoryState& inventory) {
    Send(TargetSyncConsumables{inventory.iron, inventory.chain, inventory.admiral, inventory.dragonFire,
                               inventory.healing, inventory.repairKits, inventory.powder, inventory.cebe});
}

void NetworkPlayerAvatar::On(const TargetBroadsideResult& reply) {
    if (auto* guns = PlayerShipComponent<ShipCombatController>())
        guns->SetAuthoritativeSalvoResult(reply.fired, reply.hits, reply.damage, reply.critical);
    // A healing salvo reports the restored amount in the damage field, so it must be kept out of
    // the damage total.
    if (auto* career = PlayerShipComponent<UI::PlayerCareerStats>(); career && !client->healingBroadside)
        career->CountDamage(reply.damage);
}

void NetworkPlayerAvatar::On(const TargetQueueDamageIcon& reply) {
    // The target need not exist on this client; the icon is then left out.
    if (const Networked* target = Net::Client::Find(reply.targetNetId))
        Presentation::FloatingDamageText::QueueIcon(target->Owner().Get<Damageable>(),
                                                    static_cast<CombatDamageIcon>(reply.iconValue));
}

void NetworkPlayerAvatar::On(const TargetSyncConsumables& reply) {
    auto* market = PlayerShipComponent<MarketSystem>();
    if (!market) return;
    // Works on a copy of the current state, so what is not overwritten here survives the restore.
    MarketState stock = market->State();
    stock.iron = reply.iron;
    stock.chain = reply.chain;
    stock.admiral = reply.admiral;
    stock.dragonFire = reply.dragonFire;
    stock.healing = reply.healing;
    stock.powder = reply.powder;
    stock.cebe = reply.cebe;
    market->RestoreAccountState(stock);
}

void NetworkPlayerAvatar::On(RpcPlayRemoteBroadsideSound) {
    // The shooter's own client skips this sound, and so does a client that shows another map.
    if (!IsLocalPlayer() && state.mapId == World::MapWorldManager::CurrentMapId())
        Presentation::GameAudioBus::PlayEffect("cannon_fire", Owner().Position(), RemoteCannonVolume);
}

}
