/*
 * Decides what the ship may aim at, holds the target and the order to attack, and works out the
 * reload, damage and status texts. Each frame drops a target that has become unfit, reads the
 * input, moves the ring and then tries to fire. A target has to pass two tests,
 * IsTargetAvailableOnCurrentMap and then CanTarget; the first also rejects null, so the second may
 * take a reference. StartAttack merely raises a flag, and the shot itself is left to the frame.
 */
#include "combat/ShipCombatController.h"

#include "combat/CannonBatterySystem.h"
#include "combat/Damageable.h"
#include "combat/MarketSystem.h"
#include "combat/rules/ShipUpgradeRules.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineVisual.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/RemotePlayerProxy.h"
#include "social/FleetSession.h"
#include "social/PlayerGroup.h"
#include "world/FleetTowerTarget.h"
#include "world/MapWorldManager.h"
#include "world/rules/SightRangeSystem.h"

#include <fmt/format.h>

namespace Galeborne::Combat {
namespace {

constexpr float SalvoResultSeconds = 2.2f;
constexpr float FastestTrainedReload = 1.4f;
constexpr float IndicatorLift = 0.08f;

Entity& CreateTargetRing() {
    constexpr int Segments = 40;
    constexpr float Radius = 2.8f;

    Entity& ring = Scene::Create("PvP_TargetIndicator");
    auto& line = ring.Add<LineVisual>();
    line.Closed = true;
    line.Width = 0.13f;
    line.Tint = {1, 0.12f, 0.05f, 0.9f};
    // The points lie 9 degrees apart, and `Closed` joins the last to the first, so none is
    // repeated.
    for (int segment = 0; segment < Segments; ++segment) {
        const float angle = 2 * Math::Pi * static_cast<float>(segment) / Segments;
        line.Points.emplace_back(std::cos(angle) * Radius, 0, std::sin(angle) * Radius);
    }
    return ring;
}

}

void ShipCombatController::OnCreate() {
    Owner().Ensure<CannonBatterySystem>();
}

void ShipCombatController::OnStart() {
    if (!inputCamera) inputCamera = Camera::Main();
    // Only a ring made here is remembered as owned, so OnDestroy leaves an indicator supplied from
    // outside alone.
    if (!targetIndicator) targetIndicator = ownTargetRing = &CreateTargetRing();
    PlaceTargetIndicator();
    if (rangeIndicator) rangeIndicator->SetActive(false);
    // This sweep runs once, at the start, and goes by name; a matching line created later is not
    // hidden by it.
    for (const LineVisual* line : Scene::All<LineVisual>(Inactive::Include))
        if (Text::ContainsIgnoreCase(line->Owner().Name(), "AttackRange")) line->Owner().SetActive(false);
}

void ShipCombatController::OnDestroy() {
    if (ownTargetRing) ownTargetRing->Destroy();
}

void ShipCombatController::OnFrame() {
    // If the handle has an identity but no longer yields a target, the null check below fails and
    // ClearTarget still withdraws the attack order.
    const bool hadTarget = currentTarget.Identity() != nullptr;
    // A target can become unfit without moving: with healing ammunition, a friend restored to full
    // health fails CanTarget and is dropped here.
    if (hadTarget && !(IsTargetAvailableOnCurrentMap(currentTarget) && CanTarget(*currentTarget))) ClearTarget();
    ReadTargetInput();
    ReadCombatInput();
    PlaceTargetIndicator();
    TryFireBroadside();
}

void ShipCombatController::PlaceTargetIndicator() {
    if (!targetIndicator) return;
    targetIndicator->SetActive(CurrentTarget() != nullptr);
    if (currentTarget) targetIndicator->SetPosition(currentTarget->Owner().Position() + Axis::Up * IndicatorLift);
}

bool ShipCombatController::IsTargetAvailableOnCurrentMap(const Damageable* target) const {
    if (!target || target->IsDead() || !target->Owner().IsActive()) return false;
    const Entity& other = target->Owner();
    if (!World::SightRangeSystem::IsWithinSight(&Owner(), &other)) return false;

    // The first kind that matches decides alone. An entity that is none of the three carries no
    // map of its own here and counts as present.
    const std::string map = World::MapWorldManager::CurrentMapId();
    if (const auto* tower = other.Get<World::FleetTowerTarget>()) return tower->Ready() && tower->MapId() == map;
    if (const auto* captain = other.Get<Online::NetworkPlayerAvatar>()) return captain->MapId() == map;
    if (const auto* pirate = other.Get<Online::NetworkNpcAvatar>()) return pirate->MapId() == map;
    return true;
}

bool ShipCombatController::CanTarget(const Damageable& target) const {
    // A tower is judged before the ammunition is looked at, so neither healing shot nor faction
    // has a say in it.
    if (const auto* tower = target.Owner().Get<World::FleetTowerTarget>()) return tower->Ready() && !target.IsDead();

    const auto* market = Owner().Get<MarketSystem>();
    // Without a market there is no healing shot to select, so only hostile targets remain.
    if (!market || market->SelectedAmmunition() != AmmunitionType::Healing) return IsHostileTarget(target);

    // The captain's own avatar lies where this ship lies and mirrors its health.
    const auto* avatar = Online::NetworkPlayerAvatar::Local();
    if (&target.Owner() == &Owner() || (avatar && &target.Owner() == &avatar->Owner())) return false;
    const auto* health = Owner().Get<Damageable>();
    return health && target.Faction() == health->Faction() && target.IsDamaged();
}

// The kinds are tried in order and the first match settles it. Faction is compared only for
// targets that are neither avatar nor proxy, and a ship without its own Damageable then finds
// nobody hostile.
bool ShipCombatController::IsHostileTarget(const Damageable& target) const {
    const Entity& other = target.Owner();
    if (const auto* captain = other.Get<Online::NetworkPlayerAvatar>())
        return captain != Online::NetworkPlayerAvatar::Local();
    if (other.Get<Online::NetworkNpcAvatar>()) return true;
    if (const auto* proxy = other.Get<Online::RemotePlayerProxy>())
        return !Social::PlayerGroup::IsMember(proxy->PlayerId()) && !Social::FleetSession::IsMember(proxy->PlayerId());
    const auto* health = Owner().Get<Damageable>();
    return health && target.Faction() != health->Faction();
}

void ShipCombatController::SetTarget(Damageable* target) {
    // An unfit target becomes null and goes on, so asking for one also clears the target held
    // before.
    if (!IsTargetAvailableOnCurrentMap(target) || !CanTarget(*target)) target = nullptr;
    // Choosing the same target again must not cease fire or wipe the salvo result. Null does not
    // return here, so clearing always resets the attack.
    if (target && target == CurrentTarget()) return;
    currentTarget = target;
    attackActive = false;
    lastSalvoResult.clear();
    lastSalvoResultUntil = 0;
    PlaceTargetIndicator();
}

void ShipCombatController::ClearTarget() {
    // Without this, a quick click on the same ship after clearing would still find its earlier
    // selection remembered.
    pointer.lastPointerTarget = nullptr;
    SetTarget(nullptr);
}

void ShipCombatController::StartAttack() {
    // Range and reload are not asked about here, so the order can be given early. A friend chosen
    // for healing is accepted too, though a double selection attacks only hostile targets.
    if (IsTargetAvailableOnCurrentMap(currentTarget) && CanTarget(*currentTarget)) attackActive = true;
}

float ShipCombatController::EffectiveReload() const {
    const auto* battery = Owner().Get<CannonBatterySystem>();
    // The market multiplier counts only when no battery is fitted; otherwise the battery's
    // weighted reload is combined with the trained one.
    return battery ? BroadsideRules::EffectiveReload(battery->WeightedReload(), reloadDuration)
                   : reloadDuration * marketReloadMultiplier;
}

bool ShipCombatController::IsReloaded() const {
    return Clock::Time() >= nextFireTime;
}

float ShipCombatController::ReloadNormalized() const {
    // With 0.7 s left of a 2.8 s reload this is 1 - 0.25 = 0.75. The floor of 0.01 prevents a
    // division by zero before a reload has been set.
    return Math::Clamp01(1 - (nextFireTime - Clock::Time()) / std::max(activeReloadDuration, 0.01f));
}

float ShipCombatController::CannonDamage() const {
    const auto* battery = Owner().Get<CannonBatterySystem>();
    return battery ? battery->BaseSalvoDamage() : cannonDamage + marketDamageBonus;
}

std::string_view ShipCombatController::CombatStatus() const {
    // The checks run from the most basic obstacle to the last, and the first that applies is the
    // one shown. Reload is mentioned only once the attack is on.
    if (!currentTarget) return "HEDEF SEÇ";
    const auto* battery = Owner().Get<CannonBatterySystem>();
    if (!battery || battery->EquippedCount() <= 0) return "TOP DONATILMAMIŞ";
    if (const auto refusal = TowerRefusal(*currentTarget); !refusal.empty()) return refusal;
    if (!InRange(*currentTarget)) return "MENZİL DIŞINDA";
    if (!attackActive) return "SALDIRI BEKLİYOR";
    return IsReloaded() ? "BORDA HAZIR" : "BORDA DOLDURULUYOR";
}

void ShipCombatController::SetAuthoritativeSalvoResult(int fired, int hits, float damage, bool critical) {
    // Hits come before shots: 12 fired with 9 hits reads 9/12. Healing or damage is told by the
    // ship's own last request, as the result does not carry it.
    lastSalvoResult = fmt::format("{}/{} İSABET  •  {} {}", hits, fired, Text::Amount(damage),
                                  lastRequestedHealing ? "ŞİFA" : "HASAR");
    if (critical && !lastRequestedHealing) lastSalvoResult += "  •  KRİTİK";
    lastSalvoResultUntil = Clock::Time() + SalvoResultSeconds;
}

std::string_view ShipCombatController::ShownSalvoResult() const {
    // The view points into `lastSalvoResult`, so it must not be kept past the next result or
    // change of target.
    return Clock::Time() < lastSalvoResultUntil ? std::string_view(lastSalvoResult) : std::string_view();
}

void ShipCombatController::ApplyUpgradeStats(int cannonTier, float damage, int gunneryTier, float reload) {
    cannonDamage = std::max(damage, 1.f);
    // This floor of 0.5 is lower than the 1.4 that RestoreUpgradeState applies, so the two setters
    // can leave different reloads for the same input.
    reloadDuration = std::max(reload, 0.5f);
    cannonLevel = ShipUpgradeRules::ClampTier(cannonTier);
    gunneryLevel = ShipUpgradeRules::ClampTier(gunneryTier);
}

void ShipCombatController::ApplyMarketCannon(float damageBonus, float reloadMultiplier) {
    marketDamageBonus = std::max(damageBonus, 0.f);
    marketReloadMultiplier = std::clamp(reloadMultiplier, 0.5f, 2.f);
}

void ShipCombatController::UpgradeCannons() {
    // From the defaults one step leads to level 2, damage 12 and a reload of 2.7. The reload stops
    // at 1.4 after 14 steps, while damage goes on rising.
    RestoreUpgradeState(cannonLevel + 1, cannonDamage + 2, reloadDuration - 0.1f);
}

void ShipCombatController::RestoreUpgradeState(int level, float damage, float reload) {
    cannonLevel = std::max(level, 1);
    cannonDamage = std::max(damage, 1.f);
    reloadDuration = std::max(reload, FastestTrainedReload);
}

}
