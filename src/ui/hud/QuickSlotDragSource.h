#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

#include <string>

namespace Galeborne::UI {

/// Lets a picker's row be clicked, or dragged onto a numbered quick slot.
class QuickSlotDragSource : public Component {
public:
    void Configure(std::string id) { itemId = std::move(id); }

    /// Handles the GUI's current event for the row at `rect`. True when it is pressed and released there.
    bool TakeClick(const Rect& rect);

    [[nodiscard]] bool IsPressed() const { return pressed; }
    /// A row fades while it is dragged.
    [[nodiscard]] float Alpha() const { return dragging ? 0.65f : 1; }

private:
    std::string itemId;
    Vec2 pressedAt{};
    bool pressed = false;
    bool dragging = false;
};

}
