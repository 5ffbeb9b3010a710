#pragma once

#include <string_view>

namespace Galeborne::Quests {

/// One colour of bonus map.
struct BonusMapKind {
    std::string_view color; ///< As it travels on the wire.
    std::string_view displayName;
    int requiredLevel = 1;
    int waves = 1;
    int mapCost = 1; ///< Fragments that make one map.
    std::string_view rewardLine;
};

/// The three bonus maps, as the windows show them and the backend enforces them.
class BonusMapRules {
public:
    static constexpr BonusMapKind Green{"green", "YEŞİL", 1, 3, 11, "Ödül: Altın, XP, Demir/Tamir"};
    static constexpr BonusMapKind Blue{"blue", "MAVİ", 4, 5, 19, "Ödül: Altın, XP, İnci, Zincir/Şifa"};
    static constexpr BonusMapKind Red{"red", "KIRMIZI", 7, 8, 27, "Ödül: Altın, XP, Amiral/Ejder"};

    [[nodiscard]] static constexpr bool IsColor(std::string_view color) { return For(color).color == color; }

    /// Any text other than "red" and "blue" counts as green.
    [[nodiscard]] static constexpr const BonusMapKind& For(std::string_view color) {
        if (color == Red.color) return Red;
        return color == Blue.color ? Blue : Green;
    }
};

}
