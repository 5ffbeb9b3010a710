#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace Galeborne::UI {

enum class CaptainNavigation {
    Menu = 0,
    Ship = 1,
    Wealth = 2,
    Quests = 3,
    BonusMaps = 4,
    Market = 5,
    Events = 6,
    Rankings = 7,
    Settings = 8,
    Exit = 9,
};

/// Line icons that need no texture.
class NavigationGlyphs {
public:
    static void Draw(const Rect& rect, CaptainNavigation action, Color tint);
    /// The gold coin, or the pearl.
    static void Coin(const Rect& rect, bool pearl);
};

}
