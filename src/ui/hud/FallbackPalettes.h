#pragma once

#include "engine/core/Rect.h"

namespace Galeborne::Combat {
class MarketSystem;
}

namespace Galeborne::UI {

/// The ammunition and consumables palettes that the HUD draws itself when it has lost its picker.
class FallbackPalettes {
public:
    /// Starts the animation with which the consumables open.
    void NoteOpened();

    /// Stands above `socket`, ending at `barTop`. False when the player has closed it.
    bool DrawAmmunition(Combat::MarketSystem& market, const Rect& socket, float barTop);
    void DrawConsumables(Combat::MarketSystem& market) const;

private:
    bool ammoPaletteLocked = false; ///< A click outside leaves it open.
    double consumablesOpenedAt = 0;
};

}
