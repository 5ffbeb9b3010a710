#pragma once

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
    /// The badges of a slowed or burning ship.
    static void DrawStatusBadges(const Entity& ship, float y);
};

}
