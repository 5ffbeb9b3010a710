/*
 * Declares the component that holds a ship's upgrade tiers and offers them as levels, effect texts
 * and a purchase. Reading a level or a text changes nothing; the tiers reach the other components
 * through Apply and ApplyAll. After SetLevel the caller therefore has to apply the type, whereas
 * RestoreAccountState does both.
 */
#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Combat {

/// The ship's five upgrade tiers: turns them into its figures, and buys the next one through the backend.
class ShipUpgradeSystem : public Component {
public:
    static constexpr std::string_view IdleMessage = "Geliştirmek istediğin sistemi seç.";
    static constexpr std::string_view RestoredMessage = "Tersane geliştirmeleri yüklendi.";

    [[nodiscard]] static std::string_view DisplayName(ShipUpgradeType type);
    [[nodiscard]] static int GetCannonCapacity(int level);

    [[nodiscard]] int GetLevel(ShipUpgradeType type) const;
    [[nodiscard]] int HullLevel() const { return GetLevel(ShipUpgradeType::Hull); }
    [[nodiscard]] int CannonLevel() const { return GetLevel(ShipUpgradeType::Cannon); }
    [[nodiscard]] int GunneryLevel() const { return GetLevel(ShipUpgradeType::Gunnery); }
    [[nodiscard]] int SailLevel() const { return GetLevel(ShipUpgradeType::Sail); }
    [[nodiscard]] int RepairCrewLevel() const { return GetLevel(ShipUpgradeType::RepairCrew); }
    [[nodiscard]] int MaximumAllowedLevel() const;
    [[nodiscard]] int DevelopmentPoints() const;
    // Price of the step from the present tier to the next, in pearls.
    [[nodiscard]] int NextPearlCost(ShipUpgradeType type) const;
    [[nodiscard]] std::string CurrentEffect(ShipUpgradeType type) const;
    [[nodiscard]] std::string UpgradePreview(ShipUpgradeType type) const;
    // Refers to the live member, so the text behind it changes with the next purchase or restore.
    [[nodiscard]] const std::string& LastMessage() const { return lastMessage; }

    /// The outcome shows in LastMessage.
    Task<> Upgrade(ShipUpgradeType type);

    void RestoreAccountState(int hull, int cannon, int gunnery, int sail, int repairCrew);
    void ApplySkillPoints(int gunnery, int helmsman);
    /// Sets a tier without applying it.
    void SetLevel(ShipUpgradeType type, int value);
    // Can be repeated freely: it sends figures computed from the current tiers and adds nothing to
    // earlier ones.
    void Apply(ShipUpgradeType type);
    void ApplyAll();

    void OnCreate() override;
    void OnStart() override;

private:
    // Empty when the purchase may go ahead.
    [[nodiscard]] std::optional<std::string> UpgradeRefusal(ShipUpgradeType type) const;
    [[nodiscard]] int CannonSlotsAt(int deckTier) const;

    std::array<int, 5> tiers = {1, 1, 1, 1, 1}; ///< Indexed by ShipUpgradeType.
    // Kept clamped by ApplySkillPoints and added to the sail tier's speed.
    int helmsmanPoints = 0;
    // True from the sending of a purchase until its coroutine ends.
    bool upgradePending = false;
    std::string lastMessage{IdleMessage};
};

}
