/*
 * Runs the fight between fleet islands and captains, decided on the server. TickTowerDefense makes
 * a shared pass that groups captains by map; DefendIsland picks a target for each tower, and the
 * hit goes through ServerTakeDamage. A captain's own shot travels from RequestBroadside through
 * CmdTowerBroadside to FireAtTower, which pays, reloads, changes the tower, saves and then
 * announces. Both directions rely on the fleet id in authority, while tower health and ownership
 * live in FleetTowerState, shared by all avatars.
 */
#include "combat/CannonProjectile.h"
#include "combat/Damageable.h"
#include "combat/rules/BroadsideRules.h"
#include "online/avatar/AvatarOwnerState.h"
#include "online/avatar/AvatarServerState.h"
#include "online/avatar/rules/CommandRules.h"
#include "online/avatar/rules/SalvoRules.h"
#include "online/backend/HttpEconomyAuthority.h"
#include "presentation/CombatFx.h"
#include "presentation/GameAudioBus.h"
#include "world/FleetIslandPersistence.h"
#include "world/FleetIslandWorld.h"
#include "world/FleetTowerTarget.h"
#include "world/MapWorldManager.h"
#include "world/rules/FleetTowerState.h"

#include <map>

namespace Galeborne::Online {

using namespace Combat;
using namespace World;

namespace {

// Seconds.
constexpr double DefenseInterval = 0.25;
constexpr double IslandFlushInterval = 2;
constexpr double FleetRefreshInterval = 5;
/// An owned island holds its fire when it has not known a captain's fleet for this long.
constexpr double FleetConfirmationLife = 10;
constexpr double SnapshotSpacing = 0.75;

constexpr int NoTower = -1;
constexpr Vec3 MuzzleAboveFoot{0, 1.75f, 0};
constexpr float TowerCannonVolume = 0.82f;

TargetTowerOwnership Ownership() {
    return {FleetTowerState::OwnerNameSnapshot(), FleetTowerState::OwnerSnapshot(),
            FleetTowerState::OwnerTagSnapshot()};
}

}

void NetworkPlayerAvatar::On(CmdRefreshFleet) {
    if (AllowCommand(authority->nextFleetRefreshCommand, CommandRules::FleetRefresh)) RefreshServerFleet();
}

// An empty answer changes nothing: the old fleet stays, and its confirmation time goes on ageing
// until CanBeTargetedByTower no longer accepts it for an owned island.
Task<> NetworkPlayerAvatar::RefreshServerFleet() {
    const auto fleet = co_await OrOnError(HttpEconomyAuthority::GetServerFleetAsync(PlayerId()));
    if (fleet) ApplyConfirmedServerFleet(*fleet);
}

// Having no active fleet is a confirmed answer too: id, tag and name are emptied, yet the
// confirmation time still moves to now.
void NetworkPlayerAvatar::ApplyConfirmedServerFleet(const Social::FleetStateData& fleet) {
    authority->serverFleetId = fleet.active ? fleet.fleetId : "";
    state.serverFleetTag = fleet.active ? fleet.tag : "";
    state.serverFleetName = fleet.active ? fleet.name : "";
    authority->defenseFleetConfirmedAt = Net::Time();
    // A fleet just read needs no other reading sooner than an island's own would come.
    authority->nextDefenseFleetRefresh =
        std::max(authority->nextDefenseFleetRefresh, authority->defenseFleetConfirmedAt + FleetRefreshInterval);
}

void NetworkPlayerAvatar::TickTowerDefense() {
    const double now = Net::Time();
    const auto isAtIsland = [](const NetworkPlayerAvatar& ship) {
        return ship.IsServerInitialized() && FleetIslandLayout::HasIsland(ship.MapId());
    };
    // A captain who is still being loaded has his fleet read by the load itself.
    if (now >= authority->nextDefenseFleetRefresh && !authority->defenseFleetRefresh.IsRunning() &&
        !authority->initializationLoading && isAtIsland(*this)) {
        // Set before the request starts, so a failed reading also waits the full interval. Started
        // at 100, the next is due at 105; an answer arriving at 100.4 moves that to 105.4.
        authority->nextDefenseFleetRefresh = now + FleetRefreshInterval;
        authority->defenseFleetRefresh = RefreshServerFleet();
    }

    // One pass for the whole server, made by whichever avatar finds it due.
    if (now < AvatarServerState::nextDefenseTick) return;
    // The due time is shared and moved on before the work, so other avatars ticking in the same
    // frame return above. Four passes a second is the ceiling, however many ships there are.
    AvatarServerState::nextDefenseTick = now + DefenseInterval;
    if (now >= AvatarServerState::nextTowerPersistenceFlush) {
        AvatarServerState::nextTowerPersistenceFlush = now + IslandFlushInterval;
        FleetIslandPersistence::FlushDirtyAsync();
    }

    // Only maps with a captain present get an entry, so an island without visitors neither fires
    // nor has its rebuilding advanced by this pass.
    std::map<std::string, std::vector<NetworkPlayerAvatar*>> captainsByMap;
    for (NetworkPlayerAvatar* avatar : ServerAvatars())
        if (isAtIsland(*avatar)) captainsByMap[avatar->MapId()].push_back(avatar);
    for (const auto& [map, captains] : captainsByMap) DefendIsland(map, captains, now);
}

void NetworkPlayerAvatar::DefendIsland(const std::string& map, const std::vector<NetworkPlayerAvatar*>& captains,
                                       double now) {
    FleetTowerState::TickRebuild(map, now);
    for (int index = 0; index < FleetTowerState::Count; ++index) {
        const Vec3 tower = FleetTowerState::Position(map, index);
        NetworkPlayerAvatar* nearest = nullptr;
        // Starting from the squared range lets the cheap distance test drop far ships before the
        // fuller check. If the range were 40, the limit would begin at 1600; an eligible captain
        // at 30 lowers it to 900, and one at 35 (1225) is then skipped.
        float least = FleetTowerState::DefenseRange * FleetTowerState::DefenseRange;
        for (NetworkPlayerAvatar* captain : captains) {
            const float squaredDistance = Math::SquaredFlatDistance(captain->Owner().Position(), tower);
            if (squaredDistance > least || !captain->CanBeTargetedByTower(map, index, now)) continue;
            nearest = captain;
            least = squaredDistance;
        }
        // A shot is reserved only once there is a target, so a tower with nobody to hit does not
        // use up its turn.
        if (nearest && FleetTowerState::TryReserveShot(map, index, now)) nearest->ApplyTowerDamage(map, index);
    }
}

bool NetworkPlayerAvatar::CanBeTargetedByTower(const std::string& firingMap, int index, double now) const {
    if (!state.serverInitialized || IsSunk() || state.mapId != firingMap) return false;
    const std::string holder = FleetTowerState::Owner(firingMap);
    // An unowned island needs no recent fleet reading. For an owned one, a reading confirmed at
    // 100 counts up to and including 110, so an answer to the refresh due at 105 may be a few
    // seconds late without a pause in the firing.
    return FleetTowerState::IsHostile(holder, authority->serverFleetId) &&
           (holder.empty() || now - authority->defenseFleetConfirmedAt <= FleetConfirmationLife) &&
           FleetTowerState::CanAttack(firingMap, index, Owner().Position(), FleetTowerState::DefenseRange);
}

void NetworkPlayerAvatar::ApplyTowerDamage(const std::string& firingMap, int index) {
    Send(RpcTowerShot{firingMap, index});
    // The damage task may settle later, so the target is checked again at the time of that moment.
    // The map name is captured by copy because the caller's reference may be gone by then.
    const auto stillATarget = [this, firingMap, index] { return CanBeTargetedByTower(firingMap, index, Net::Time()); };
    ServerTakeDamage(FleetTowerState::DefenseDamage, nullptr, stillATarget, true);
}

void NetworkPlayerAvatar::RequestTowerSnapshot() {
    Send(CmdTowerSnapshot{});
}

void NetworkPlayerAvatar::On(CmdTowerSnapshot) {
    if (!state.serverInitialized || Net::Time() < authority->nextTowerSnapshot ||
        !FleetIslandLayout::HasIsland(state.mapId))
        return;
    authority->nextTowerSnapshot = Net::Time() + SnapshotSpacing;
    // NoTower with a zero amount makes this a plain picture of health, in the same message
    // AnnounceTowerHit uses for a hit.
    Send(TargetTowerState{state.mapId, FleetTowerState::Snapshot(state.mapId), NoTower, 0, false, false});
    SendTowerOwnership();
}

void NetworkPlayerAvatar::SendTowerOwnership() {
    Send(Ownership());
}

void NetworkPlayerAvatar::RequestBroadside(const FleetTowerTarget& target, int ammunition, bool powder) {
    if (!target.Ready()) return;
    client->healingBroadside = SalvoRules::IsHealing(ammunition);
    Send(CmdTowerBroadside{target.MapId(), target.Index(), ammunition, powder});
}

void NetworkPlayerAvatar::On(CmdTowerBroadside command) {
    // The ammunition arrives as a bare number and must name a defined type before it is used. The
    // lambda owns the command, since the shot may be held until the reload is over.
    if (AllowCommand(authority->nextNpcAttackCommand, CommandRules::TowerAttack) &&
        IsDefined(static_cast<AmmunitionType>(command.ammunition)))
        FireWhenReloaded([this, command = std::move(command)](double started) { FireAtTower(command, started); });
}

bool NetworkPlayerAvatar::CanFireAtTower(const std::string& map, int index, bool healing) const {
    if (IsSunk() || map != state.mapId) return false;
    if (!FleetTowerState::CanUseAmmunition(FleetTowerState::Owner(map), authority->serverFleetId, healing))
        return false;
    const auto inReach = healing ? FleetTowerState::CanHeal : FleetTowerState::CanAttack;
    return inReach(map, index, Owner().Position(), BroadsideRules::Range);
}

Task<> NetworkPlayerAvatar::FireAtTower(CmdTowerBroadside command, double started) {
    const auto& [map, index, ammunition, powder] = command;
    if (!CanFireAtTower(map, index, SalvoRules::IsHealing(ammunition))) co_return;

    BeginBroadside(started);
    const auto shot = co_await PayForBroadside(ammunition, powder);
    if (!shot || !IsConnected()) co_return;
    StartReload(started, shot->inventory);
    // By what was consumed: basic shot in the place of healing shot neither heals nor harms the captain's own tower.
    const bool healing = SalvoRules::IsHealing(shot->ammunition);
    // During the payment the captain may have sunk or sailed off, or the island may have changed
    // hands. The shot is then lost: it is paid for and the reload runs, but the tower is
    // untouched.
    if (!CanFireAtTower(map, index, healing)) co_return;

    const Salvo salvo = SalvoRules::Roll(*shot, SalvoTarget::Tower);
    const float applied = healing ? FleetTowerState::RestoreHealth(map, index, salvo.amount)
                                  : FleetTowerState::ApplyDamage(map, index, salvo.amount);
    // With nothing applied there is nothing to save. Conquest is tried after each damaging hit,
    // and whether the island falls is left to CompleteConquest.
    if (applied > 0) {
        if (!healing)
            FleetTowerState::CompleteConquest(map, authority->serverFleetId, state.serverFleetName,
                                              state.serverFleetTag);
        // A failed save does not undo the hit; it is logged and the result is still sent.
        if (!co_await OrOnError(FleetIslandPersistence::SaveAsync(map)))
            Log::Error("Filo adası değişikliği sonraki yeniden denemeye bırakıldı: {}", map);
    }

    Send(RpcPlayRemoteBroadsideSound{});
    Send(TargetBroadsideResult{salvo.fired, salvo.hits, applied, salvo.critical});
    // The snapshot is read after the save, so it can already include hits that landed while this
    // shot waited.
    AnnounceTowerHit({map, FleetTowerState::Snapshot(map), index, applied, salvo.critical, healing});
}

void NetworkPlayerAvatar::AnnounceTowerHit(const TargetTowerState& hit) {
    const TargetTowerOwnership ownership = Ownership();
    for (NetworkPlayerAvatar* avatar : ServerAvatars()) {
        if (!avatar->IsServerInitialized()) continue;
        // Health goes only to captains on the struck map; ownership goes to every initialised
        // captain, since it is not tied to one map.
        if (avatar->MapId() == hit.map) avatar->Send(hit);
        avatar->Send(ownership);
    }
}

void NetworkPlayerAvatar::On(const RpcTowerShot& shot) {
    // The owner's ship in the scene is a separate object from his avatar, so the ball must aim at
    // that one; for anyone else the avatar itself is the ship on view.
    Damageable* target = IsLocalPlayer() ? PlayerShipComponent<Damageable>() : avatarHealth.Get();
    if (!target || shot.firingMap != MapWorldManager::CurrentMapId()) return;

    // Only a picture: the damage arrives as synchronised health.
    const Vec3 muzzle = FleetTowerState::Position(shot.firingMap, shot.index) + MuzzleAboveFoot;
    Presentation::GameAudioBus::PlayEffect("cannon_fire", muzzle, TowerCannonVolume);
    Presentation::CombatFx::SpawnMuzzleFlash(muzzle, Math::Normalized(target->Owner().Position() - muzzle));
    CannonProjectile::Spawn("Fleet tower cannonball", muzzle).Launch(nullptr, target, 0);
}

void NetworkPlayerAvatar::On(const TargetTowerState& reply) {
    FleetIslandWorld::ApplyTowers(reply.map, reply.health, reply.hit, reply.amount, reply.critical, reply.healing);
}

void NetworkPlayerAvatar::On(const TargetTowerOwnership& reply) {
    FleetIslandWorld::ApplyOwnership(reply.names, reply.ids, reply.tags);
}

}
