/*
 * Lets the player type a grid cell and sends the ship there. Toggle fills the fields from the
 * ship's position, Draw gathers input from text fields or the screen keyboard, and Submit parses
 * both texts and sets the course. Success and Escape both end in Close, while a refusal keeps the
 * fields open with an error for the owner to show.
 */
#include "ui/hud/CoordinateEntry.h"

#include "engine/core/Entity.h"
#include "engine/gui/Gui.h"
#include "engine/text/Text.h"
#include "ui/shell/SimplePanelTheme.h"
#include "world/ClickToMoveShip.h"
#include "world/rules/MapCoordinates.h"

namespace Galeborne::UI {
namespace {

using World::MapCoordinates;

constexpr int FieldLength = 2;
constexpr std::string_view XField = "minimap-x";
constexpr std::string_view YField = "minimap-y";
constexpr GuiStyle InputStyle = Skin::TextField.Sized(11).Aligned(Align::Center).Padded(1, 1, 2, 2);

}

void CoordinateEntry::Toggle(Vec3 shipPosition) {
    if (open) return Close();
    // Cells count from zero and the fields from one, so column 6 is shown as \"07\".
    const World::MapCell cell = MapCoordinates::WorldToCell(shipPosition);
    open = true;
    minimapX = Text::Number(cell.Column + 1, "00");
    minimapY = MapCoordinates::ColumnName(cell.Row + 1);
    Gui::ClearFocus();
}

void CoordinateEntry::Close() {
    open = false;
    minimapError.clear();
    // Dropping the keyboard also drops its unread text, which could otherwise land in a field
    // after the next opening.
    mobileCoordinateKeyboard.reset();
    // Focus is given up only if one of these two fields has it.
    if (Gui::FocusedName() == XField || Gui::FocusedName() == YField) Gui::ClearFocus();
}

void CoordinateEntry::Draw(Entity& ship, bool mobile) {
    const bool submitted = mobile ? DrawMobileFields() : DrawDesktopFields();
    if (submitted || Gui::TakeKey(Key::Return) || Gui::TakeKey(Key::PadEnter))
        Submit(ship);
    else if (Gui::TakeKey(Key::Escape))
        Close();
}

bool CoordinateEntry::DrawDesktopFields() {
    Gui::TextField({28, 145, 36, 20}, minimapX, {.name = XField, .maxLength = FieldLength}, InputStyle);
    Gui::TextField({68, 145, 36, 20}, minimapY, {.name = YField, .maxLength = FieldLength}, InputStyle);
    return Gui::Button({108, 145, 18, 20}, ">", CaptionStyle);
}

// The keyboard's answer comes in a later call than the tap that opened it, so editingMinimapX
// remembers which field it belongs to. It is collected before the buttons are drawn, which lets
// them show the new text at once. Unless the status is Done, the field keeps its old text.
bool CoordinateEntry::DrawMobileFields() {
    if (mobileCoordinateKeyboard && mobileCoordinateKeyboard->status != ScreenKeyboard::Status::Visible) {
        if (mobileCoordinateKeyboard->status == ScreenKeyboard::Status::Done)
            (editingMinimapX ? minimapX : minimapY) = mobileCoordinateKeyboard->text;
        mobileCoordinateKeyboard.reset();
    }
    const bool editX = Theme::Button({24, 140, 40, 26}, minimapX, false, 12);
    const bool editY = Theme::Button({68, 140, 37, 26}, minimapY, false, 12);
    if (editX || editY) {
        editingMinimapX = editX;
        mobileCoordinateKeyboard =
            ScreenKeyboard::Open({.text = editX ? minimapX : minimapY,
                                  .layout = editX ? KeyboardLayout::NumberPad : KeyboardLayout::Default,
                                  .placeholder = editX ? "X" : "Y",
                                  .maxLength = FieldLength});
    }
    return Theme::Button({106, 140, 26, 26}, "›", true, 15);
}

void CoordinateEntry::Submit(Entity& ship) {
    auto* helm = ship.Get<World::ClickToMoveShip>();
    const auto destination = MapCoordinates::TryParseDestination(minimapX, minimapY);
    // The typed text stays for correction. A ship without a ClickToMoveShip gets the same message.
    if (!helm || !destination) {
        minimapError = "Geçersiz konum • X 01–60, Y AA–CH";
        return;
    }
    helm->SetDestination(*destination);
    Close();
}

}
