/*
 * Implements the pointer controls, which are called anew for events and for painting. They all
 * read the pointer through GuiGrip::Of, which makes a control hot on a press and frees it on
 * release. The hot id outlives the call, so a control is recognised later only if NewControl gives
 * it the same id again. Values are returned to the caller, who keeps them.
 */
#include "engine/gui/Gui.h"

#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiGrip.h"

namespace Galeborne {
namespace {

constexpr float CheckSize = 18;
constexpr float CheckGap = 6;
constexpr float SliderThumb = 14;
constexpr float SliderTrack = 5;

// Relies on the On states following OnNormal in the same order as the plain ones follow Normal.
ControlState StateOf(const GuiGrip& grip, bool on) {
    const auto state = !grip.hovered ? ControlState::Normal : grip.held ? ControlState::Active : ControlState::Hover;
    return on ? ControlState(static_cast<int>(state) + static_cast<int>(ControlState::OnNormal)) : state;
}

Color Dimmed(Color color) {
    return color.WithAlpha(color.a * GuiContext::Get().Dimming());
}

/// `axis` is 0 for x and 1 for y.
float Slider(const Rect& rect, float value, float from, float to, int axis) {
    const GuiGrip grip = GuiGrip::Of(rect, "Slider");
    // The thumb's centre travels half a thumb inside either end, so the thumb stays within the
    // rectangle. A slider 114 long at 0 runs from 7 to 107, and a pointer at 57 is halfway.
    const float start = rect.Position()[axis] + SliderThumb / 2;
    const float end = start + rect.Size()[axis] - SliderThumb;
    // The press itself moves the value, so a click on the track makes the thumb jump there.
    if (grip.pressed || grip.dragged) value = Math::Lerp(from, to, Math::InverseLerp(start, end, Gui::Pointer()[axis]));
    if (!Gui::IsPainting()) return value;

    // The track runs near the rectangle's top or left edge, where captions beside it expect it.
    const float across = rect.Position()[1 - axis] + std::min(rect.Size()[1 - axis], SliderThumb - 2) / 2;
    const auto strip = [&](float low, float high, float thickness) {
        return axis == 0 ? Rect(low, across - thickness / 2, high - low, thickness)
                         : Rect(across - thickness / 2, low, thickness, high - low);
    };
    const float thumb = Math::Lerp(start, end, Math::InverseLerp(from, to, value));
    Gui::Fill(strip(start, end, SliderTrack), Dimmed({0.16f, 0.22f, 0.27f, 1}), SliderTrack / 2);
    Gui::Fill(strip(start, thumb, SliderTrack), Dimmed({0.72f, 0.5f, 0.2f, 1}), SliderTrack / 2);
    Gui::Fill(strip(thumb - SliderThumb / 2, thumb + SliderThumb / 2, SliderThumb),
              Dimmed(grip.hovered || grip.held ? Skin::Ink : Skin::Accent), SliderThumb / 2);
    return value;
}

}

// Works out the pointer's dealings with one control for the current event. The id is taken first
// on every call, whether or not the control is enabled or touched, so the sequence of ids does not
// depend on the pointer.
GuiGrip GuiGrip::Of(const Rect& rect, std::string_view hint) {
    const ControlId id = Gui::NewControl(hint);
    const GuiEvent& event = Gui::Event();
    GuiGrip grip;
    grip.pressed = Gui::PressedIn(rect);
    if (grip.pressed) Gui::SetHotControl(id);
    grip.held = Gui::HotControl() == id;
    // While another control is hot this one does not count as hovered, so dragging a slider across
    // a button leaves the button unlit.
    grip.hovered = Gui::Enabled() && (grip.held || Gui::HotControl() == 0) && Gui::IsOver(rect);
    if (!grip.held || !Gui::Enabled()) return grip;

    const bool released = event.type == GuiEventType::MouseUp && event.button == MouseButton::Left;
    grip.dragged = event.type == GuiEventType::MouseDrag;
    // A click needs the release to happen over the control: pressing, sliding off and letting go
    // does nothing.
    grip.clicked = released && grip.hovered;
    // Comes after `hovered` and `clicked` are settled, as they depend on this control still being
    // hot.
    if (released) Gui::SetHotControl(0);
    if (grip.pressed || grip.dragged || released) Gui::UseEvent();
    return grip;
}

bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    const GuiGrip grip = GuiGrip::Of(rect, "Button");
    if (IsPainting()) {
        GuiContext& gui = GuiContext::Get();
        const ControlState state = StateOf(grip, false);
        gui.PaintBackground(rect, style, state, gui.Dimming());
        gui.PaintText(rect, text, style, Dimmed(style.Look(state).text));
    }
    return grip.clicked;
}

bool Gui::InvisibleButton(const Rect& rect) {
    return GuiGrip::Of(rect, "Button").clicked;
}

bool Gui::Toggle(const Rect& rect, bool value, std::string_view text, const GuiStyle& style) {
    const GuiGrip grip = GuiGrip::Of(rect, "Toggle");
    if (IsPainting()) {
        GuiContext& gui = GuiContext::Get();
        const ControlState state = StateOf(grip, value);
        const Rect check = rect.Sub(0, (rect.height - CheckSize) / 2, CheckSize, CheckSize);
        gui.PaintBackground(rect, style, state, gui.Dimming());
        // The box borrows the text field's look, and shows its Focused state as the hover
        // highlight.
        gui.PaintBackground(check, Skin::TextField, grip.hovered ? ControlState::Focused : state, gui.Dimming());
        if (value) Fill(check.Inset(4), Dimmed(Skin::Accent), 2);
        gui.PaintText(Rect::FromEdges(check.Right() + CheckGap, rect.y, rect.Right(), rect.Bottom()), text, style,
                      Dimmed(style.Look(state).text));
    }
    // Works as an exclusive or: a click flips the value, and without one it comes back unchanged.
    return value != grip.clicked;
}

float Gui::HorizontalSlider(const Rect& rect, float value, float left, float right) {
    return Slider(rect, value, left, right, 0);
}

float Gui::VerticalSlider(const Rect& rect, float value, float top, float bottom) {
    return Slider(rect, value, top, bottom, 1);
}

// The body runs before the drag strip, so a control lying on the strip can take the press first.
// The caller must pass the returned rectangle next time, or the window will not move.
Rect Gui::Window(const Rect& rect, const Rect& dragStrip, const std::function<void()>& body) {
    const GuiGroup group(rect);
    {
        const GuiScope scope;
        body();
    }
    Vec2& grab = GuiContext::Get().grab;
    const GuiGrip grip = GuiGrip::Of(dragStrip, "Window");
    // Remembers where in the window the press fell; it lives in the context because the drag spans
    // many calls. Grabbed at 20 and now at 25, a window at x = 100 moves to 105, which puts the
    // pointer back at 20.
    if (grip.pressed) grab = Pointer();
    // Covers the whole window, so it must follow the body and the strip, which need the pointer
    // there themselves.
    BlockPointer({0, 0, rect.width, rect.height});
    return grip.dragged ? Rect(rect.Position() + Pointer() - grab, rect.Size()) : rect;
}

}
