/*
 * Draws a keyboard along the bottom of the screen and turns presses on its keys into input events.
 * It appears for the current `ScreenKeyboard`, or on mobile for whichever text field is being
 * edited. `RunScreenKeys` sets the depth and transform, then draws the field, the characters and
 * the commands from top to bottom. Shift and the choice of page outlive a call, and `Finish`
 * resets them.
 */
#include "engine/core/Engine.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/GuiColumn.h"
#include "engine/gui/GuiContext.h"
#include "engine/input/InputFeed.h"
#include "engine/input/ScreenKeyboard.h"
#include "engine/text/Text.h"

#include <limits>

// The keys only feed ordinary input, so they serve any text field. A `ScreenKeyboard` brings its own field.
namespace Galeborne {
namespace {

using Rows = std::array<std::string_view, 4>;
constexpr Rows Letters = {"1234567890@.", "qwertyuıopğü", "asdfghjklşi_", "zxcvbnmöç,-/"};
constexpr Rows Capitals = {"!\"#$%&*()=+?", "QWERTYUIOPĞÜ", "ASDFGHJKLŞİ'", "ZXCVBNMÖÇ;:~"};
/// The rest of ASCII, which a password may hold, and the letters of the other languages.
constexpr Rows Others = {"[]{}<>\\|^`¿¡", "áàâãäąéèêëęß", "íìîïóòôõúùûœ", "ñńćłśźż"};
constexpr Rows OtherCapitals = {"[]{}<>\\|^`¿¡", "ÁÀÂÃÄĄÉÈÊËĘß", "ÍÌÎÏÓÒÔÕÚÙÛŒ", "ÑŃĆŁŚŹŻ"};
constexpr Rows Digits = {"123", "456", "789", "0"};

constexpr std::string_view FieldName = "ScreenKeyboard";
constexpr int KeysDepth = std::numeric_limits<int>::min() + 1;
constexpr float DesignWidth = 640;
constexpr float RowHeight = 34;
// Six rows are the field, four rows of characters and the commands: 6 * 38 + 8 = 236. That is also
// six rows of 34, five gaps of 4, and 6 at the top and bottom.
constexpr float DesignHeight = 6 * (RowHeight + 4) + 8;
constexpr GuiStyle KeyStyle = Skin::Button.Sized(18);
constexpr GuiStyle FieldStyle = Skin::TextField.Sized(17).Padded(10, 10, 2, 2);

bool shifted = false;
bool showsOthers = false;

bool IsNumberPad(const ScreenKeyboard* keyboard) {
    return keyboard && keyboard->request.layout == KeyboardLayout::NumberPad;
}

// The number pad comes first because it has neither shift nor a second page.
const Rows& CurrentRows(const ScreenKeyboard* keyboard) {
    if (IsNumberPad(keyboard)) return Digits;
    if (showsOthers) return shifted ? OtherCapitals : Others;
    return shifted ? Capitals : Letters;
}

void Tap(Key key) {
    InputFeed::KeyDown(key);
    InputFeed::KeyUp(key);
}

// Without a `ScreenKeyboard` the keys just hide and the edited field keeps its focus. With one,
// the status tells its owner how the input ended.
void Finish(ScreenKeyboard* keyboard, ScreenKeyboard::Status status) {
    shifted = showsOthers = false;
    GuiContext::Get().focus.keysHidden = true;
    if (!keyboard) return;
    keyboard->status = status;
    Gui::ClearFocus();
}

void DrawField(const Rect& rect, ScreenKeyboard* keyboard) {
    if (!keyboard) {
        const std::string& shown = GuiContext::Get().focus.shown;
        const bool fits = Gui::Measure(shown, FieldStyle).x <= rect.width;
        // A text too wide for the box is aligned right, so that its end stays in view instead of
        // its beginning.
        return Gui::Box(rect, shown, FieldStyle.Aligned(fits ? Align::Left : Align::Right));
    }
    const KeyboardRequest& request = keyboard->request;
    // Asked for at every drawing, so that what the keys feed into the input reaches this field.
    Gui::Focus(FieldName);
    Gui::TextField(rect, keyboard->text,
                   {.name = FieldName, .maxLength = request.maxLength, .password = request.secure}, FieldStyle);
    if (keyboard->text.empty()) Gui::Label(rect, request.placeholder, FieldStyle.Bare().Colored({1, 1, 1, 0.4f}));
    if (Gui::TakeKey(Key::Return) || Gui::TakeKey(Key::PadEnter)) Finish(keyboard, ScreenKeyboard::Status::Done);
    if (Gui::TakeKey(Key::Escape)) Finish(keyboard, ScreenKeyboard::Status::Cancelled);
}

void DrawCharacters(GuiColumn& column, const Rows& rows) {
    for (const std::string_view row : rows) {
        // One cell for each code point, not each byte: "ğ" is two bytes of UTF-8 but one key.
        const std::u32string characters = Text::Decode(row);
        const std::vector<Rect> cells = column.Row(int(characters.size()), RowHeight);
        for (size_t i = 0; i < cells.size(); ++i) {
            const std::string character = Text::Encode(characters[i]);
            if (!Gui::Button(cells[i], character, KeyStyle)) continue;
            InputFeed::Text(character);
            // Shift holds for one character. The rows in hand were picked before, so the small
            // letters show from the next call.
            shifted = false;
        }
    }
}

// Of the eight cells, 0 closes, 1 shifts, 2 changes the page, 3 to 5 make up the space bar, 6
// deletes and 7 confirms. The number pad leaves 1 to 5 empty.
void DrawCommands(const std::vector<Rect>& cells, ScreenKeyboard* keyboard) {
    if (Gui::Button(cells[0], "×", KeyStyle)) Finish(keyboard, ScreenKeyboard::Status::Cancelled);
    if (!IsNumberPad(keyboard)) {
        if (Gui::Button(cells[1], "⇧", shifted ? KeyStyle.Colored(Skin::Accent) : KeyStyle)) shifted = !shifted;
        if (Gui::Button(cells[2], showsOthers ? "abc" : "[á]", KeyStyle)) showsOthers = !showsOthers;
        const Rect space = Rect::FromEdges(cells[3].x, cells[3].y, cells[5].Right(), cells[5].Bottom());
        if (Gui::Button(space, "", KeyStyle)) InputFeed::Text(" ");
    }
    if (Gui::Button(cells[6], "⌫", KeyStyle)) Tap(Key::Backspace);
    if (!Gui::Button(cells[7], "✓", KeyStyle.Colored(Skin::Accent))) return;
    // An ordinary field hears of the confirmation as a Return key; a `ScreenKeyboard` gets it
    // through its status.
    if (!keyboard) Tap(Key::Return);
    Finish(keyboard, ScreenKeyboard::Status::Done);
}

}

void RunScreenKeys() {
    GuiContext& gui = GuiContext::Get();
    // Holding the pointer here keeps the keyboard alive while the raw pointer is passed down.
    const std::shared_ptr<ScreenKeyboard> keyboard = ScreenKeyboard::Current();
    const bool fieldWantsKeys = Engine::IsMobile() && Gui::IsEditingText() && !gui.focus.keysHidden;
    if (!keyboard && !fieldWantsKeys) return;

    const Vec2 screen = Screen::Size();
    // Fits the width but takes at most 55% of the height. A 1280 by 720 screen gives min(2, 396 /
    // 236), about 1.68; a 720 by 1280 screen gives 1.125, limited by the width.
    const float scale = std::min(screen.x / DesignWidth, screen.y * 0.55f / DesignHeight);
    const Rect area(0, 0, screen.x / scale, DesignHeight);
    Gui::SetDepth(KeysDepth);
    Gui::SetTransform(GuiTransform::Placed(0, screen.y - DesignHeight * scale, scale));
    if (Gui::Event().type == GuiEventType::MouseDown) {
        // A press on the keys must not take the focus from the field they type into. A press
        // elsewhere confirms a `ScreenKeyboard`, and nothing is drawn for that event.
        if (Gui::IsOver(area))
            gui.pressKeepsFocus = true;
        else if (keyboard)
            return Finish(keyboard.get(), ScreenKeyboard::Status::Done);
    }

    Gui::Fill(area, {0.03f, 0.05f, 0.07f, 0.98f});
    GuiColumn column(Rect::Centered(area.Center(), DesignWidth, DesignHeight).Inset(6));
    DrawField(column.Next(RowHeight), keyboard.get());
    DrawCharacters(column, CurrentRows(keyboard.get()));
    DrawCommands(column.Row(8, RowHeight), keyboard.get());
    Gui::BlockPointer(area);
}

}
