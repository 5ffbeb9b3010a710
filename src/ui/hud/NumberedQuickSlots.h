#pragma once

#include "engine/core/Rect.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Galeborne::Combat {
class MarketSystem;
}

namespace Galeborne::UI {

/// The ten slots under the digit keys. Their items are stored on this device, for each account.
class NumberedQuickSlots {
public:
    static constexpr int Count = 10;

    /// Loads the slots when the signed-in account is not the one whose slots are held.
    void FollowAccount();

    /// Empty for an empty slot.
    [[nodiscard]] const std::string& Item(int digit) const { return items.at(digit); }
    void UseNumberedQuickSlot(int digit, Combat::MarketSystem& market) const;

    /// False when no slot lies under the point, which is in HUD units.
    bool Assign(std::string_view itemId, const Rect& frame, Vec2 point);

    /// Also lets the player use a slot by a click, and move, swap or clear it by a drag.
    void DrawNumberedQuickSlots(const Rect& frame, Combat::MarketSystem& market);

private:
    struct Press {
        int digit = 0;
        Vec2 start{};
        bool dragging = false;
    };

    void HandlePointer(const Rect& frame, Combat::MarketSystem& market);
    void Drop(int source, std::optional<int> target);
    void Store(int digit, std::string item);
    [[nodiscard]] std::string PreferenceKey(int digit) const;

    std::array<std::string, Count> items;
    std::string quickSlotAccount; ///< Empty while signed out.
    std::optional<Press> press;
};

}
