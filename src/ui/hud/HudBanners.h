#pragma once

#include "engine/core/Rect.h"

namespace Galeborne {
class Entity;
}

namespace Galeborne::UI {

/// The strips of news that come and go over the sea. All but the first are in HUD units.
class HudBanners {
public:
    static void DrawWorldBossAnnouncement(float width, float y);
    static void DrawAdmiralStatus();
    static void DrawNetworkCombatStatus(const Entity& ship);
    /// The badges of a slowed or burning ship; false when there are none.
    static bool DrawStatusBadges(const Entity& ship, float y);
    /// The result of the ship's last salvo, for a while after the server has told it.
    static void DrawSalvoResult(const Entity& ship, const Rect& strip);
};

}
