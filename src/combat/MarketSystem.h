#pragma once

#include "combat/rules/BroadsideRules.h"
#include "combat/rules/StartingKit.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <string>
#include <string_view>

namespace Galeborne::Online {
struct InventoryState;
struct PurchaseResult;
}

namespace Galeborne::Combat {

class PlayerProgression;

/// The consumables of a ship with the captain's choices among them.
struct MarketState {
    int iron = 0;
    int chain = 0;
    int admiral = 0;
    int dragonFire = 0;
    int healing = 0;
    int powder = StartingKit::Gunpowder;
    int cebe = StartingKit::Cebe;
    bool gunpowderActive = false;
    bool cebeActive = false;
    bool light = false; ///< Owns the light loadout.
    bool heavy = false;
    bool design = false;
    CannonLoadout equipped = CannonLoadout::Standard;
    AmmunitionType ammunition = AmmunitionType::Basic;
};

/// Holds the ship's shot, powder and cebe, and buys them and cannons. The backend settles every purchase, one at
/// a time; its outcome shows in LastMessage.
class MarketSystem : public Component {
public:
    static constexpr std::string_view IdleMessage = "Bir ürün seç.";
    static constexpr std::string_view RestoredMessage = "Hesap envanteri yüklendi.";

    [[nodiscard]] static std::string_view CannonDisplayName(CannonType type);

    [[nodiscard]] int IronCannonballs() const { return state.iron; }
    [[nodiscard]] int ChainCannonballs() const { return state.chain; }
    [[nodiscard]] int AdmiralCannonballs() const { return state.admiral; }
    [[nodiscard]] int DragonFireCannonballs() const { return state.dragonFire; }
    [[nodiscard]] int HealingCannonballs() const { return state.healing; }
    /// Ships no longer carry repair kits; the account snapshot still has the field.
    [[nodiscard]] int RepairKits() const { return 0; }
    [[nodiscard]] int Gunpowder() const { return state.powder; }
    [[nodiscard]] int Cebe() const { return state.cebe; }
    [[nodiscard]] bool GunpowderActive() const { return state.gunpowderActive; }
    [[nodiscard]] bool CebeActive() const { return state.cebeActive; }
    [[nodiscard]] bool OwnsLightCannon() const { return state.light; }
    [[nodiscard]] bool OwnsHeavyCannon() const { return state.heavy; }
    [[nodiscard]] bool OwnsStarterDesign() const { return state.design; }
    [[nodiscard]] CannonLoadout EquippedCannon() const { return state.equipped; }
    [[nodiscard]] AmmunitionType SelectedAmmunition() const { return state.ammunition; }
    [[nodiscard]] const std::string& LastMessage() const { return lastMessage; }
    [[nodiscard]] bool CannonOperationPending() const { return purchasePending; }
    [[nodiscard]] PlayerProgression* Progression() const;

    /// The 32-bit maximum for basic shot.
    [[nodiscard]] int AmmunitionStock(AmmunitionType type) const;
    /// -1 for basic shot.
    [[nodiscard]] int SelectedAmmunitionStock() const;
    [[nodiscard]] std::string_view SelectedAmmunitionName() const;

    bool SelectAmmunition(AmmunitionType type);
    void CycleAmmunition();
    void ToggleGunpowder();
    void ToggleCebe();
    void Equip(CannonLoadout loadout);

    /// For fights that no server settles.
    BroadsideShot ConsumeBroadside(int amount);
    float ConsumeGunpowderDamageMultiplier();
    float AbsorbIncomingDamage(float incomingDamage);

    /// To restore only some of the counts, change them in a copy of State() and pass that.
    [[nodiscard]] const MarketState& State() const { return state; }
    void RestoreAccountState(const MarketState& saved);
    /// The one road by which the backend's inventory reaches the stocks, the hold and the battery.
    void ApplyAuthoritativeInventory(const Online::InventoryState& inventory);

    /// `amount` counts rounds.
    Task<> BuyAmmunition(std::string productId, int amount);
    /// One request a package. The backend decides the currency, so the two differ in name only.
    Task<> BuyPearls(std::string productId, int packageCount);
    Task<> BuyGold(std::string productId, int packageCount) { return BuyPearls(std::move(productId), packageCount); }
    Task<> BuyCannons(CannonType type, int amount);
    Task<> DiscardCannons(CannonType type, int amount);
    Task<> EquipCannons(CannonType type, int amount);
    Task<> UnequipCannons(CannonType type, int amount);
    Task<> UpgradeCannonType(CannonType type);

    void GrantBoardingLoot(int ironCannonballs);
    void GrantNpcLoot(int iron, int chain, int powder, int cebe);
    /// Adds one package of a product without asking the backend.
    void Grant(std::string_view productId);
    void GrantAmmunition(std::string_view productId, int amount);

    void OnCreate() override;

private:
    bool RefuseWhilePending();
    void AddAmmunition(AmmunitionType type, int amount);
    /// Waits for the backend and applies its answer. `errorMessage` is shown when the call itself fails.
    Task<bool> Settle(Task<Online::PurchaseResult> request, std::string errorMessage = {});
    Task<> RunCannonAction(std::string action, CannonType type, int amount, std::string successMessage,
                           std::string errorMessage = {});

    MarketState state;
    bool purchasePending = false;
    std::string lastMessage{IdleMessage};
};

}
