/*
 * Fires the ship's broadside at the current target. TryFireBroadside checks everything that could
 * forbid the shot, starts the reload, and then loads, sends and launches. LoadBroadside splits the
 * work: for a networked target it only names the shot and powder, while for others it consumes
 * them and rolls the damage here. The resulting Broadside feeds both the request to the server and
 * the visible cannonballs.
 */
#include "combat/ShipCombatController.h"
#include "combat/CannonBatterySystem.h"
#include "combat/CannonProjectile.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/MultiplayerSnapshotController.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/RemotePlayerProxy.h"
#include "presentation/CombatFx.h"
#include "presentation/GameAudioBus.h"
#include "world/FleetIslandWorld.h"
#include "world/FleetTowerTarget.h"

namespace Galeborne::Combat {
namespace {

using namespace Online;

// In the ship's own space. LaunchCannonballs mirrors x for the port side and replaces z with each
// gun's place along the keel.
constexpr Vec3 StarboardMuzzle{0.82f, 0.72f, 0};
constexpr float MuzzleSpacing = 0.72f;
// With the maximum below, a salvo worth 100 varies between 97 and 103.
constexpr float MinimumVariance = 0.97f;
constexpr float MaximumVariance = 1.03f;
constexpr float CannonVolume = 0.82f;

// Tells whether the server settles a hit on this target. LoadBroadside and LaunchCannonballs both
// depend on the answer.
bool IsNetworked(const Entity& target) {
    return target.Get<NetworkPlayerAvatar>() || target.Get<NetworkNpcAvatar>() || target.Get<World::FleetTowerTarget>();
}

}

bool ShipCombatController::InRange(const Damageable& target) const {
    return glm::distance(Owner().Position(), target.Owner().Position()) <= AttackRange();
}

// The captain's own towers take only healing shot, and the towers of other fleets never do.
std::string_view ShipCombatController::TowerRefusal(const Damageable& target) const {
    // An empty text means that the shot may go, which is what TryFireBroadside tests. A target
    // that isn't a tower passes here.
    const auto* tower = target.Owner().Get<World::FleetTowerTarget>();
    if (!tower) return {};
    const auto* market = Owner().Get<MarketSystem>();
    const bool own = World::FleetIslandWorld::IsOwnedByLocalFleet(tower->MapId());
    const bool healing = market && market->SelectedAmmunition() == AmmunitionType::Healing;
    // Only two pairs pass: own tower with healing shot, and foreign tower with any other. Iron
    // aimed at an own tower gives own true and healing false, so the captain is told to pick
    // healing shot.
    if (own != healing) return own ? "ŞİFA GÜLLESİ SEÇ" : "ŞİFA İÇİN DOST HEDEF SEÇ";
    // healing is true only when market exists, so the pointer is valid on the right of the &&.
    return healing && market->HealingCannonballs() <= 0 ? "ŞİFA GÜLLESİ YOK" : "";
}

void ShipCombatController::TryFireBroadside() {
    if (!attackActive || !currentTarget || !IsReloaded()) return;
    const auto* health = Owner().Get<Damageable>();
    const auto* battery = Owner().Get<CannonBatterySystem>();
    Damageable& target = *currentTarget;
    if ((health && health->IsDead()) || !battery || battery->EquippedCount() <= 0) return;
    // Range and tower rules are checked before anything is spent, so a refused shot costs neither
    // reload nor ammunition.
    if (!InRange(target) || !TowerRefusal(target).empty()) return;

    // A target straight ahead or astern has x = 0 and counts as starboard.
    const bool starboard = Owner().ToLocal(target.Owner().Position()).x >= 0;
    lastBroadside = starboard ? "SANCAK" : "ISKELE";
    // Worked out once and kept, because SendBroadside reports the same duration that nextFireTime
    // is built on.
    activeReloadDuration = EffectiveReload();
    nextFireTime = Clock::Time() + activeReloadDuration;
    // Handlers run before LoadBroadside, so the market still shows the stock from before this
    // salvo.
    Fired.Raise();
    Presentation::GameAudioBus::PlayEffect("cannon_fire", Owner().Position(), CannonVolume);

    const Broadside broadside = LoadBroadside(target, *battery);
    lastRequestedHealing = broadside.ammunition == AmmunitionType::Healing;
    SendBroadside(target, broadside);
    LaunchCannonballs(target, broadside, starboard);
}

ShipCombatController::Broadside ShipCombatController::LoadBroadside(const Damageable& target,
                                                                    const CannonBatterySystem& battery) {
    auto* market = Owner().Get<MarketSystem>();
    if (IsNetworked(target.Owner())) {
        // The server consumes the shot and rolls the damage.
        if (!market) return {};
        // Only 0 means an empty special shot; basic shot reports -1 and is left alone. The switch
        // happens before the type is read for the request.
        if (market->SelectedAmmunitionStock() == 0) market->SelectAmmunition(AmmunitionType::Basic);
        return {.ammunition = market->SelectedAmmunition(),
                .powder = market->GunpowderActive() && market->Gunpowder() > 0};
    }

    const int cannons = battery.EquippedCount();
    // A ship without a market fires all its equipped cannons and uses up no stock.
    const BroadsideShot shot = market ? market->ConsumeBroadside(cannons) : BroadsideShot{.firedCannons = cannons};
    const bool againstCaptain = target.Owner().Get<RemotePlayerProxy>() != nullptr;
    const float ammunition = BroadsideRules::AmmunitionMultiplier(shot.ammunition, againstCaptain);
    // One barrel serves the whole salvo. This follows ConsumeBroadside, so if both set a message,
    // the one about used-up powder stays.
    const float powder = market ? market->ConsumeGunpowderDamageMultiplier() : 1;
    const float variance = Random::Float(MinimumVariance, MaximumVariance);
    const bool critical = battery.RollCritical();
    // With factors of 1 for ammunition and powder, a base of 200 and a variance of 0.97 give 194.
    // A critical hit multiplies that result below.
    const float damage = ammunition * battery.RollSalvo(shot.firedCannons).BaseDamage * powder * variance;
    // The powder factor is exactly 1 when no barrel was used, so anything above it marks a powder
    // shot.
    return {shot.ammunition, critical ? damage * BroadsideRules::CriticalMultiplier : damage, powder > 1, critical};
}

void ShipCombatController::SendBroadside(Damageable& target, const Broadside& broadside) {
    const Entity& other = target.Owner();
    const int ammunition = static_cast<int>(broadside.ammunition);
    const auto* proxy = other.Get<RemotePlayerProxy>();
    // The snapshot request goes out only for a target with a RemotePlayerProxy, and carries the
    // damage rolled here.
    if (auto* snapshots = Owner().Get<MultiplayerSnapshotController>(); snapshots && proxy)
        snapshots->RequestAttack(proxy, broadside.damage, AttackRange(), activeReloadDuration, ammunition,
                                 cannonsPerBroadside);

    auto* avatar = NetworkPlayerAvatar::Local();
    if (!avatar) return;
    // At most one of these requests is sent. They carry no damage, only the shot and the powder,
    // because the server rolls it.
    if (const auto* captain = other.Get<NetworkPlayerAvatar>())
        avatar->RequestBroadside(*captain, ammunition, broadside.powder);
    else if (const auto* pirate = other.Get<NetworkNpcAvatar>())
        avatar->RequestBroadside(*pirate, ammunition, broadside.powder);
    else if (const auto* tower = other.Get<World::FleetTowerTarget>())
        avatar->RequestBroadside(*tower, ammunition, broadside.powder);
}

void ShipCombatController::LaunchCannonballs(Damageable& target, const Broadside& broadside, bool starboard) {
    // On mobile a single ball stands for the whole salvo against a networked target.
    const int count = Engine::IsMobile() && IsNetworked(target.Owner()) ? 1 : cannonsPerBroadside;
    const float side = starboard ? 1 : -1;
    for (int ball = 0; ball < count; ++ball) {
        // Centres the row on the ship: three balls sit at -0.72, 0 and 0.72, and four at -1.08,
        // -0.36, 0.36 and 1.08.
        const float alongKeel = (static_cast<float>(ball) - static_cast<float>(count - 1) / 2) * MuzzleSpacing;
        const Vec3 muzzle = Owner().ToWorld({StarboardMuzzle.x * side, StarboardMuzzle.y, alongKeel});
        SpawnProjectile(muzzle, target, broadside);
        Presentation::CombatFx::SpawnMuzzleFlash(muzzle, Owner().Right() * side);
    }
}

void ShipCombatController::SpawnProjectile(Vec3 muzzle, Damageable& target, const Broadside& broadside) {
    // Each ball carries an equal share: 300 damage over 6 cannons is 50 a ball. The lower bound of
    // 1 prevents a division by zero.
    const float damage = broadside.damage / static_cast<float>(std::max(cannonsPerBroadside, 1));
    CannonProjectile::Spawn("Broadside_Cannonball", muzzle, CannonProjectile::DefaultScale, cannonballTemplate)
        .Launch(Owner().Get<Damageable>(), &target, damage, broadside.ammunition, broadside.critical);
}

}
