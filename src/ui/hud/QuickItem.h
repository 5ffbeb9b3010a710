#pragma once

#include "combat/rules/CombatTypes.h"
#include "engine/graphics/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::Combat {
class MarketSystem;
}

namespace Galeborne::UI {

/// The things that a picker lists and a quick slot holds, by item id. An unknown id shows and does nothing.
class QuickItem {
public:
    static constexpr std::string_view Powder = "consumable:powder";
    static constexpr std::string_view Cebe = "consumable:cebe";
    static constexpr std::string_view GreenMap = "consumable:map:green";
    static constexpr std::string_view BlueMap = "consumable:map:blue";
    static constexpr std::string_view RedMap = "consumable:map:red";

    [[nodiscard]] static std::string Ammunition(Combat::AmmunitionType type);

    /// Null for an unknown item.
    [[nodiscard]] static TexturePtr Icon(std::string_view id);
    [[nodiscard]] static int Stock(std::string_view id, const Combat::MarketSystem& market);
    /// Short enough for a quick slot.
    [[nodiscard]] static std::string QuickItemStock(std::string_view id, const Combat::MarketSystem& market);
    /// 999, 1,5K, 2M.
    [[nodiscard]] static std::string CompactStock(int count);

    /// Selects the shot, flips the switch or asks to enter the bonus map. False when the item cannot be used.
    static bool Use(std::string_view id, Combat::MarketSystem& market);

    /// Basic shot, and every other kind of which some is left.
    [[nodiscard]] static std::vector<Combat::AmmunitionType> AmmunitionInStock(const Combat::MarketSystem& market);
    [[nodiscard]] static std::string AmmunitionAmount(Combat::AmmunitionType type, const Combat::MarketSystem& market);
    [[nodiscard]] static std::string_view AmmoDisplayName(Combat::AmmunitionType type);
    [[nodiscard]] static std::string_view AmmoEffectText(Combat::AmmunitionType type);
};

}
