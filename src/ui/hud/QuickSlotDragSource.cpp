/*
 * Tells a click on a row from a drag by holding the GUI's hot control from press to release; a
 * release over the row is a click, and one elsewhere after a real drag offers the item to the
 * quick slots.
 */
#include "ui/hud/QuickSlotDragSource.h"

#include "engine/gui/Gui.h"
#include "ui/hud/BattleHud.h"

namespace Galeborne::UI {
namespace {

constexpr float DragDistance = 10;

}

bool QuickSlotDragSource::TakeClick(const Rect& rect) {
    const ControlId id = Gui::NewControl(itemId);
    const GuiEvent& event = Gui::Event();
    if (Gui::PressedIn(rect)) {
        Gui::SetHotControl(id);
        pressedAt = Gui::Pointer();
        Gui::UseEvent();
    }
    pressed = Gui::HotControl() == id;
    dragging &= pressed;
    if (!pressed || event.button != MouseButton::Left) return false;

    if (event.type == GuiEventType::MouseDrag) {
        // Once past DragDistance the drag lasts until the hot control is lost, even if the pointer
        // comes back to where it was pressed.
        dragging |= glm::distance(Gui::Pointer(), pressedAt) > DragDistance;
        Gui::UseEvent();
    }
    if (event.type != GuiEventType::MouseUp) return false;
    Gui::UseEvent();
    if (Gui::IsOver(rect)) return true;
    if (dragging) BattleHud::TryAssignDraggedItem(itemId, Input::Pointer());
    return false;
}

}
