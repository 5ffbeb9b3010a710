/*
 * Runs a text field whose text belongs to the caller. A Field is built for each call, while
 * selection, scroll and blink time live in the context's focus, which serves one field at a time.
 * A painting pass draws and changes no text; other passes handle the pointer first, since a press
 * may give the focus that the keyboard step requires.
 */
#include "engine/gui/Gui.h"

#include "engine/core/Clock.h"
#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiGrip.h"
#include "engine/text/Text.h"

namespace Galeborne {
namespace {

constexpr double BlinkPeriod = 1.06;
constexpr float CaretWidth = 1.4f;
constexpr Color SelectionColor{0.25f, 0.5f, 0.72f, 0.55f};

// The id comes from the name alone, so Gui::Focus can work it out without the field at hand.
ControlId NamedField(std::string_view name) {
    return ToControlId(std::hash<std::string_view>()(name));
}

/// One text field during one pass.
class Field {
public:
    // Rich text and ellipsis are switched off so that laid-out glyphs match the characters one for
    // one: selection and caret use the same index for both. The options are held by reference and
    // must outlive the Field.
    Field(const Rect& rect, std::string_view source, const TextFieldOptions& options, const GuiStyle& style)
        : text(Text::Decode(source)),
          rect(rect),
          options(options),
          style(style.Rich(false).Ellipsised(false).Wrapped(options.multiline)),
          box(ContentBox(rect, style)),
          id(options.name.empty() ? Gui::NewControl("TextField") : NamedField(options.name)) {}

    void HandlePointer(const GuiGrip& grip) {
        if (grip.pressed) {
            // Must come before the IsFocused check below, so that the press that gives the focus
            // also places the caret.
            gui.GiveFocus(id, options.name);
            gui.focus.keysHidden = false;
        }
        if (!IsFocused() || !(grip.pressed || grip.dragged)) return;
        TextEditor editor(text, gui.focus.selection, options);
        // The text is painted shifted back by the scroll, so the scroll is added to get from the
        // pointer to the layout's own coordinates.
        const size_t index = Layout().CaretAt(Gui::Pointer() + gui.focus.scroll, box);
        if (grip.pressed && Gui::Event().clicks > 1)
            editor.SelectWordAt(index);
        else
            editor.MoveTo(index, grip.dragged || Gui::Event().shift);
        // Restarting the blink makes the caret visible at once after a move.
        gui.focus.blinkStart = Clock::RealTime();
    }

    /// True when the event was for this field.
    bool HandleKeyboard() {
        const GuiEvent& event = Gui::Event();
        if (!IsFocused() || !Gui::Enabled()) return false;
        TextEditor editor(text, gui.focus.selection, options);
        const bool isKey = event.type == GuiEventType::KeyDown;
        if (event.type == GuiEventType::Text) {
            editor.Insert(event.text);
        } else if (isKey && options.multiline && (event.key == Key::Up || event.key == Key::Down)) {
            const TextLayout layout = Layout();
            // Measured from the top of the caret's line, this aims at the middle of the line above
            // or below: for a height of 20, 10 up or 30 down.
            const Vec2 step(0, layout.LineHeight() * (event.key == Key::Up ? -0.5f : 1.5f));
            editor.MoveTo(layout.CaretAt(layout.CaretPosition(gui.focus.selection.caret, box) + step, box),
                          event.shift);
        } else if (!isKey || !editor.HandleKey(event)) {
            return false;
        }
        gui.focus.blinkStart = Clock::RealTime();
        // The event is used up even when the text stays the same, as when the caret moves.
        Gui::UseEvent();
        return true;
    }

    void Paint(bool hovered) {
        const auto state = IsFocused() ? ControlState::Focused : hovered ? ControlState::Hover : ControlState::Normal;
        const Color color = style.Look(state).text * gui.state.textTint * Colors::White.WithAlpha(gui.Dimming());
        const TextLayout layout = Layout();
        // For a password these are the bullets, so what is recorded and kept in the focus is not
        // the text itself.
        const std::string shown = Text::Encode(Shown());
        gui.PaintBackground(rect, style, state, gui.Dimming());
        gui.Record(shown, rect, layout, box, style.size, color);
        if (Gui::Enabled()) gui.tabStops.push_back({gui.client, id, std::string(options.name)});
        if (IsFocused()) {
            gui.focus.paintsMissed = 0;
            gui.focus.shown = shown;
            // Adjusts the scroll before the origin below reads it, so the caret is in view in this
            // very paint.
            FollowCaret(layout);
        }

        const Rect window = options.multiline ? box.Inset(-1) : Rect(box.x - 1, rect.y, box.width + 2, rect.height);
        const GuiGroup group(window);
        // Subtracting the window's position undoes the group's shift, so the box and layout keep
        // the coordinates they were made with; the scroll then moves the text.
        const Vec2 origin = window.Position() + (IsFocused() ? gui.focus.scroll : Vec2());
        Gui::Enter(GuiTransform::Translation(-origin.x, -origin.y));
        // Goes below the text, so that the characters stay readable over the selection.
        if (IsFocused() && Gui::Enabled()) PaintSelection(layout, color);
        gui.Painter().Text(layout, box, style, color);
    }

    std::u32string text;

private:
    bool IsFocused() const { return gui.focus.id == id; }
    // One bullet a character keeps indices into the shown text valid for the real one.
    std::u32string Shown() const { return options.password ? std::u32string(text.size(), U'•') : text; }
    TextLayout Layout() const { return {Shown(), style, box.width}; }

    /// Scrolls just enough to show the caret, and never beyond the text.
    void FollowCaret(const TextLayout& layout) {
        const int axis = options.multiline ? 1 : 0;
        const Vec2 caretSize(CaretWidth, layout.LineHeight());
        const auto place = [&](size_t index) { return (layout.CaretPosition(index, box) - box.Position())[axis]; };
        const float room = box.Size()[axis] - caretSize[axis];
        const float caret = place(gui.focus.selection.caret);
        // Moves the scroll no further than the caret demands. With a room of 98.6 and the caret at
        // 150, a scroll of 0 becomes 51.4, while one of 80 stays.
        const float scroll = Math::Clamp(gui.focus.scroll[axis], caret - room, caret);
        // The lower limit goes below zero when the text starts left of the box, as overlong
        // centred text can.
        gui.focus.scroll[axis] =
            Math::Clamp(scroll, std::min(0.0f, place(0)), std::max(0.0f, place(text.size()) - room));
    }

    void PaintSelection(const TextLayout& layout, Color color) const {
        const TextSelection& selection = gui.focus.selection;
        // The selection outlives the pass, and the caller may have shortened the text since, hence
        // the cap.
        for (size_t i = selection.Begin(); i < std::min(selection.End(), text.size()); ++i)
            Gui::Fill({layout.CaretPosition(i, box), {layout.Glyphs()[i].advance, layout.LineHeight()}},
                      SelectionColor);
        // The caret shows in the first half of each period, counted from the last restart.
        if (std::fmod(Clock::RealTime() - gui.focus.blinkStart, BlinkPeriod) < BlinkPeriod / 2)
            Gui::Fill({layout.CaretPosition(selection.caret, box), {CaretWidth, layout.LineHeight()}}, color);
    }

    GuiContext& gui = GuiContext::Get();
    Rect rect;
    const TextFieldOptions& options;
    GuiStyle style;
    Rect box;
    ControlId id;
};

}

bool Gui::TextField(const Rect& rect, std::string& text, const TextFieldOptions& options, const GuiStyle& style) {
    Field field(rect, text, options, style);
    const GuiGrip grip = GuiGrip::Of(rect, "TextFieldGrip");
    // The grip is taken before this branch, so painting and event passes ask for the same ids.
    if (IsPainting()) {
        field.Paint(grip.hovered);
        return false;
    }
    field.HandlePointer(grip);
    if (!field.HandleKeyboard()) return false;
    std::string edited = Text::Encode(field.text);
    text.swap(edited);
    // After the swap `edited` holds the old text, so this is true when the content really changed
    // and false for a mere caret move.
    return text != edited;
}

void GuiContext::GiveFocus(ControlId id, std::string_view name) {
    // Set before the early return, so a press in the field that already has the focus counts as
    // well.
    pressKeepsFocus = true;
    if (focus.id == id) return;
    // Drops the previous field's selection and scroll, which mean nothing in another text.
    focus = {};
    focus.id = id;
    focus.name = name;
    focus.blinkStart = Clock::RealTime();
}

void Gui::Focus(std::string_view name) {
    if (name.empty())
        ClearFocus();
    else
        GuiContext::Get().GiveFocus(NamedField(name), name);
}

void Gui::ClearFocus() {
    GuiContext::Get().focus = {};
}
const std::string& Gui::FocusedName() {
    return GuiContext::Get().focus.name;
}
bool Gui::IsEditingText() {
    return GuiContext::Get().focus.id != 0;
}

}
