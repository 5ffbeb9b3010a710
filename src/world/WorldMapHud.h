#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiTransform.h"
#include "world/rules/MapDefinition.h"

#include <optional>
#include <string_view>

namespace Galeborne::World {

/// The world map window, and the banner of a border crossing. The window only informs: it never moves the ship.
class WorldMapHud : public Component {
public:
    [[nodiscard]] static bool IsOpen();
    static void Toggle();
    static void CloseMap();
    /// The pointer is on the banner while that is a button: a click there must not also steer the ship.
    [[nodiscard]] static bool BannerHoldsPointer();
    /// In HUD units, below the banner of notices and crossings and its rail; 0 while it shows nothing.
    [[nodiscard]] static float BannerBottom();

    /// Opens nothing while `ModalPanelCoordinator::MayOpenWindow` says no.
    void Open();
    void Close();
    void FocusCurrent(bool immediate);

    [[nodiscard]] MapDefinition Selected() const { return selected; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;
    void OnDisable() override;
    void OnFocus(bool /*focused*/) override { touch.reset(); }

private:
    /// The finger that scrolls or taps the grid.
    struct GridTouch {
        int finger = 0;
        Vec2 start{0};
        float scrollStart = 0;
        bool dragged = false;
    };

    /// From panel units to HUD units.
    [[nodiscard]] static GuiTransform PanelSpace();
    /// Within the viewport, as scrolled.
    [[nodiscard]] Rect CellOf(MapDefinition map) const;

    void ReadKeys();
    void HandleTouches();
    void SelectAt(Vec2 viewportPoint);
    void ScrollBy(float amount);
    void JumpTo(float offset);

    void DrawWindow();
    void DrawScrollBar();
    void DrawRegions(int playerLevel);
    void DrawRegion(MapDefinition map, Rect cell, int playerLevel) const;
    [[nodiscard]] std::string StatusLine(int playerLevel) const;

    MapDefinition selected;
    std::string observedMap;
    double openedAt = 0;
    float scroll = 0;
    float targetScroll = 0;
    float dragGrab = 0;
    /// The GUI control of a running thumb drag, else 0.
    int dragControl = 0;
    std::optional<GridTouch> touch;
};

}
