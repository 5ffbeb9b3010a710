#pragma once

#include "combat/rules/StartingKit.h"
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace Galeborne::Combat {

class Damageable;
class PlayerProgression;

/// The hold of the player's ship, its treasure maps, and the loot of ships sunk in local play.
class ShipInventory : public Component {
public:
    [[nodiscard]] int Capacity() const { return StartingKit::HoldCapacity; }
    [[nodiscard]] int Used() const { return hold.cargo + hold.cannonParts + hold.armorPlates; }
    [[nodiscard]] int Cargo() const { return hold.cargo; }
    [[nodiscard]] int CannonParts() const { return hold.cannonParts; }
    [[nodiscard]] int ArmorPlates() const { return hold.armorPlates; }
    [[nodiscard]] int RedMapFragments() const { return fragments.red; }
    [[nodiscard]] int BlueMapFragments() const { return fragments.blue; }
    [[nodiscard]] int GreenMapFragments() const { return fragments.green; }
    [[nodiscard]] int RedMaps() const { return maps.red; }
    [[nodiscard]] int BlueMaps() const { return maps.blue; }
    [[nodiscard]] int GreenMaps() const { return maps.green; }
    /// What `LastLoot` reads before any loot.
    static constexpr std::string_view NoLoot = "-";

    [[nodiscard]] const std::string& LastLoot() const { return lastLoot; }

    /// Fills the hold in this order; what does not fit is dropped.
    void RestoreState(int cargo, int cannon, int armor);
    void RestoreMapFragments(int red, int blue, int green, int redMaps, int blueMaps, int greenMaps);
    void SetLastLoot(std::string_view message);
    /// Adds in this order within the free space.
    void AddTestItems(int cargo, int cannon, int armor);

    void GrantNetworkNpcLoot(int pearls);
    /// Returns the gold earned.
    int SellCargo(PlayerProgression& progression);
    bool ConsumeCannonParts(int amount);
    bool ConsumeArmorPlates(int amount);

    void OnCreate() override;

private:
    struct Hold {
        int cargo = 0, cannonParts = 0, armorPlates = 0;
    };
    struct ByColour {
        int red = 0, blue = 0, green = 0;
    };

    void HandleKill(Damageable& victim, Damageable* killer);

    Hold hold;
    ByColour fragments;
    ByColour maps;
    std::string lastLoot{NoLoot};
};

}
