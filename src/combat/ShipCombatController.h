#pragma once

#include "combat/rules/BroadsideRules.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace Galeborne {
class Camera;
}

namespace Galeborne::Combat {

class CannonBatterySystem;
class Damageable;

/// The local captain's gunnery: picks a target and fires at it whenever the guns are loaded.
/// For a networked target it only plays the effects and asks the server; a local one it damages itself.
class ShipCombatController : public Component {
public:
    static constexpr float DoubleSelectionWindow = 0.35f;
    static constexpr float MaximumTapDuration = 0.32f;

    /// The main camera when left unset.
    Handle<Camera> inputCamera;
    float attackRange = BroadsideRules::Range;
    /// Visible cannonballs, whatever the battery holds.
    int cannonsPerBroadside = 3;
    /// Optional: copied for each cannonball.
    Handle<Entity> cannonballTemplate;
    /// Optional, and kept hidden like every other range ring of the scene.
    Handle<Entity> rangeIndicator;
    /// Shown under the target; a red ring when left unset.
    Handle<Entity> targetIndicator;

    Event<> Fired;

    [[nodiscard]] Damageable* CurrentTarget() const { return currentTarget.Get(); }
    [[nodiscard]] bool AttackActive() const { return attackActive; }
    [[nodiscard]] float AttackRange() const { return attackRange; }
    [[nodiscard]] float ReloadDuration() const { return reloadDuration; }
    [[nodiscard]] float EffectiveReload() const;
    [[nodiscard]] bool IsReloaded() const;
    [[nodiscard]] float ReloadNormalized() const;
    [[nodiscard]] float CannonDamage() const;
    [[nodiscard]] int CannonLevel() const { return cannonLevel; }
    [[nodiscard]] int GunneryLevel() const { return gunneryLevel; }
    [[nodiscard]] const std::string& LastBroadside() const { return lastBroadside; }
    [[nodiscard]] const std::string& LastSalvoResult() const { return lastSalvoResult; }
    /// Game time.
    [[nodiscard]] float LastSalvoResultUntil() const { return lastSalvoResultUntil; }
    /// The server's last salvo result for as long as the HUD shows it, else empty.
    [[nodiscard]] std::string_view ShownSalvoResult() const;
    [[nodiscard]] std::string_view CombatStatus() const;

    [[nodiscard]] bool IsTargetAvailableOnCurrentMap(const Damageable* target) const;
    [[nodiscard]] bool CanTarget(const Damageable& target) const;
    [[nodiscard]] bool IsHostileTarget(const Damageable& target) const;

    /// A target that may not be fired at counts as none. A change of target ceases fire.
    void SetTarget(Damageable* target);
    void ClearTarget();
    void StartAttack();
    void StopAttack() { attackActive = false; }

    void SetAuthoritativeSalvoResult(int fired, int hits, float damage, bool critical);
    void ApplyUpgradeStats(int cannonTier, float damage, int gunneryTier, float reload);
    void ApplyMarketCannon(float damageBonus, float reloadMultiplier);
    void UpgradeCannons();
    void RestoreUpgradeState(int level, float damage, float reload);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    struct Broadside {
        AmmunitionType ammunition = AmmunitionType::Basic;
        float damage = 0;
        bool powder = false;
        bool critical = false;
    };

    /// The clicks and taps that are on their way to becoming a selection or a double selection.
    struct PointerState {
        Handle<Damageable> lastPointerTarget;
        float lastPointerSelectionTime = 0;
        int targetTouchFinger = -1;
        Vec2 targetTouchStart{};
        float targetTouchStartTime = 0;
    };

    void ReadTargetInput();
    void ReadTapInput();
    void ForgetPointer();
    void SelectAt(Vec2 screenPoint);
    [[nodiscard]] Damageable* PickTarget(Vec2 screenPoint) const;
    void ReadCombatInput();
    void PlaceTargetIndicator();

    [[nodiscard]] bool InRange(const Damageable& target) const;
    [[nodiscard]] std::string_view TowerRefusal(const Damageable& target) const;
    void TryFireBroadside();
    [[nodiscard]] Broadside LoadBroadside(const Damageable& target, const CannonBatterySystem& battery);
    void SendBroadside(Damageable& target, const Broadside& broadside);
    void LaunchCannonballs(Damageable& target, const Broadside& broadside, bool starboard);
    void SpawnProjectile(Vec3 muzzle, Damageable& target, const Broadside& broadside);

    Handle<Damageable> currentTarget;
    Handle<Entity> ownTargetRing;
    PointerState pointer;
    bool attackActive = false;

    float reloadDuration = 2.8f;
    float cannonDamage = 10;
    float marketDamageBonus = 0;
    float marketReloadMultiplier = 1;
    int cannonLevel = 1;
    int gunneryLevel = 1;

    float nextFireTime = 0;
    float activeReloadDuration = 0;
    bool lastRequestedHealing = false;
    std::string lastBroadside = "HAZIR";
    std::string lastSalvoResult;
    float lastSalvoResultUntil = 0;
};

}
