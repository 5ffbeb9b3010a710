#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/gui/Gui.h"
#include "ui/hud/CoordinateEntry.h"

#include <vector>

namespace Galeborne {
class Entity;
}

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// The small chart of the current map. Dragging on it pans the camera; its buttons open the party panel, the world
/// map and the coordinate entry.
class CompactMinimap {
public:
    static constexpr Vec2 FrameSize{184, 176};
    /// The map square within the frame.
    static constexpr Rect MinimapViewport{18, 18, 114, 114};

    /// In HUD units.
    [[nodiscard]] static Rect DesktopFrame();

    CoordinateEntry entry;

    void DrawCompactMinimap(const Rect& frame, Entity& ship, bool mobile);

    /// Lets one finger pan the camera; call it every frame in which the touch layout is in use.
    void UpdateMobileMinimapDrag(const Entity& ship);
    void CancelMinimapDrag();
    [[nodiscard]] bool IsDraggedByMouse() const { return minimapDragControl != 0; }
    [[nodiscard]] bool IsDraggedByFinger() const { return mobileMinimapFinger >= 0; }

private:
    [[nodiscard]] std::vector<Combat::Damageable*> RadarShips(bool mobile);
    void DrawChart(const Entity& ship, bool mobile);
    void HandleMouse(const Entity& ship);
    void DrawButtons(const Entity& ship, bool mobile);

    ControlId minimapDragControl = 0;
    int mobileMinimapFinger = -1;
    std::vector<Handle<Combat::Damageable>> mobileRadarShips;
    float nextMobileRadarScan = 0;
};

}
