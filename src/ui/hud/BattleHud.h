#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string_view>

namespace Galeborne::UI {

/// The heads-up display of the sailing view, and the judge of whether a click or a key belongs to the interface.
/// It lives on the player's ship and shows that ship's components.
class BattleHud : public Component {
public:
    [[nodiscard]] static bool BlocksWorldInput();
    [[nodiscard]] static bool BlocksCombatKeyboard();
    [[nodiscard]] static bool MobileOverlayOpen();
    /// Either palette: ammunition or consumables.
    [[nodiscard]] static bool IsAmmoPaletteOpen();
    [[nodiscard]] static bool CoordinateEntryOpen();

    /// Closes the coordinate entry, the palettes and the mobile page; true when one of them was open.
    static bool CloseTransientPanels();

    /// Puts an item into the numbered quick slot under a point in screen pixels.
    static bool TryAssignDraggedItem(std::string_view itemId, Vec2 screenPosition);

    /// False gives the classic desktop layout.
    void SetUseSailingLayout(bool value) { useSailingLayout = value; }

    void SetAmmoPalette(bool open);
    void SetConsumablesPalette(bool open);
    void RequestNormalRepair();

private:
    bool useSailingLayout = true;
};

}
