#pragma once

#include "engine/core/Event.h"
#include "ui/hud/SelectionRow.h"

#include <optional>
#include <vector>

namespace Galeborne {
class Canvas;
}

namespace Galeborne::Combat {
class MarketSystem;
}

namespace Galeborne::UI {

/// A small pop-up list of the ship's stocks, which the player can move by its header. Its rows follow the stocks.
class SelectionPanel : public Component {
public:
    static constexpr float PanelWidth = 280;
    static constexpr float HeaderHeight = 30;

    /// Raised every time the panel is hidden.
    Event<> Closed;

    [[nodiscard]] bool IsOpen() const { return open; }
    /// In the canvas's units, origin top left.
    [[nodiscard]] Rect PanelRect() const;

    void Bind(Combat::MarketSystem* source);
    void SetVisible(bool visible);
    void RestoreDefaultLayout() { position = look.defaultPosition; }
    /// A locked panel stays open when the player clicks elsewhere.
    void ToggleLock() { locked = !locked; }

protected:
    struct Look {
        std::string_view title;
        std::string_view layoutId;
        /// Of the middle of the panel's bottom edge, from the middle of the canvas's, upward.
        Vec2 defaultPosition;
        float maximumHeight;
        SelectionRow::LineHeights lineHeights;
    };

    explicit SelectionPanel(const Look& look) : look(look) {}

private:
    struct HeaderDrag {
        Vec2 dragStartMouse;
        Vec2 dragStartPosition;
    };

    [[nodiscard]] virtual std::vector<SelectionEntry> Entries(const Combat::MarketSystem& market) const = 0;
    /// Whether the panel has done its job once this item was used.
    [[nodiscard]] virtual bool ClosesOn(std::string_view itemId) const = 0;

    void OnCreate() override;
    void OnFrame() override;
    void OnGui() override;

    void FollowLayout();
    void RefreshRows();
    [[nodiscard]] float Height() const;
    [[nodiscard]] Vec2 ClampToCanvas(Vec2 point) const;
    void DrawHeader(const Rect& header);
    void DragByHeader(const Rect& header);
    void DrawList(const Rect& viewport);

    Look look;
    Handle<Combat::MarketSystem> market;
    Handle<Canvas> panelCanvas;
    Handle<CanvasText> title;
    std::vector<Handle<SelectionRow>> generatedRows;

    bool open = false;
    bool locked = false;
    int64_t openedFrame = -1;
    Vec2 position{};
    float scroll = 0;
    std::optional<HeaderDrag> drag;
};

}
