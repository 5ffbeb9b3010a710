/*
 * Shows part of a tall content through a clipped window and moves it by finger, bar or wheel. The
 * constructor handles swipe and bar before the content is drawn, then clips and shifts the state;
 * the destructor puts the state back and takes a wheel event that is still unused. Both write to
 * the caller's offset, which must outlive the view.
 */
#include "engine/gui/GuiScrollView.h"

#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiGrip.h"

namespace Galeborne {
namespace {

constexpr float WheelStep = 48;
/// Pixels that a finger may wander and still tap what is under it.
constexpr float SwipeThreshold = 10;

/// How far a finger moves the content in this pass. Once it swipes, it no longer presses what it came down on.
float Swipe(const Rect& area, bool scrolls) {
    GuiContext& gui = GuiContext::Get();
    const ControlId id = Gui::NewControl("ScrollView");
    if (scrolls && !Input::Touches().empty() && Gui::PressedIn(area)) {
        gui.swiped = id;
        gui.swipeDistance = 0;
    }
    if (gui.swiped != id || Gui::Event().type != GuiEventType::MouseDrag) return 0;
    // Adds up the path, not the displacement: 6 pixels down and 5 up make 11 and start the swipe.
    // The movement before that is not made up for.
    gui.swipeDistance += std::abs(gui.pointerDelta.y);
    if (gui.swipeDistance < SwipeThreshold) return 0;
    Gui::SetHotControl(id);
    Gui::UseEvent();
    return Gui::PointerDelta().y;
}

}

GuiScrollView::GuiScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize, bool alwaysShowBar)
    : outer(GuiContext::Get().state), view(view), scroll(scroll), range(std::max(0.0f, contentSize.y - view.height)) {
    const bool showsBar = alwaysShowBar || range > 0;
    const Rect window = view.Sub(0, 0, view.width - (showsBar ? BarWidth : 0), view.height);
    const GuiScrollBar bar{
        {window.Right(), view.y, view.width - window.width, view.height}, view.height, contentSize.y};
    // The content follows the finger: 12 down takes an offset of 100 to 88. Drag clamps even when
    // nothing is held, so an offset beyond a shrunken content comes back into range.
    scroll = {0, bar.Drag(scroll.y - Swipe(window, range > 0))};
    if (showsBar) bar.Draw(scroll.y);

    // Clipped before entering the content, because the window is given in the coordinates outside
    // it.
    GuiContext::Get().ClipTo(window);
    Gui::Enter(GuiTransform::Translation(view.x, view.y - scroll.y));
}

GuiScrollView::~GuiScrollView() {
    // The wheel is looked at last, so that a list inside this one gets it first.
    GuiContext::Get().state = outer;
    if (range <= 0 || !Gui::Enabled() || Gui::Event().type != GuiEventType::Wheel || !Gui::IsOver(view)) return;
    scroll.y = Math::Clamp(scroll.y + Gui::Event().wheel * WheelStep, 0, range);
    Gui::UseEvent();
}

float GuiScrollBar::Range() const {
    return std::max(0.0f, contentHeight - viewHeight);
}

Rect GuiScrollBar::Thumb(float offset) const {
    if (Range() <= 0) return track;
    // With a track and view of 200 and a content of 800 the thumb is 50 high, and offset 300 of
    // 600 puts it at 75. A content of 4000 would give 10, so the minimum of 24 holds.
    const float height = std::min(track.height, std::max(minimumThumb, track.height * viewHeight / contentHeight));
    return track.Sub(0, (track.height - height) * Math::Clamp01(offset / Range()), track.width, height);
}

float GuiScrollBar::Drag(float offset) const {
    const GuiGrip grip = GuiGrip::Of(track, "ScrollBar");
    const Rect thumb = Thumb(offset);
    float& grab = GuiContext::Get().grab.y;
    // Where on the thumb the pointer holds it, kept in the context between passes; half the height
    // centres the thumb on a press beside it.
    if (grip.pressed) grab = thumb.Contains(Gui::Pointer()) ? Gui::Pointer().y - thumb.y : thumb.height / 2;
    if (grip.pressed || grip.dragged)
        offset = Range() * Math::InverseLerp(track.y, track.Bottom() - thumb.height, Gui::Pointer().y - grab);
    return Math::Clamp(offset, 0, Range());
}

void GuiScrollBar::Draw(float offset) const {
    const float radius = track.width / 2;
    Gui::Fill(track.Inset(2, 0), Skin::Well, radius);
    if (Range() <= 0) return;
    const bool lit = Gui::Enabled() && Gui::IsOver(track);
    Gui::Fill(Thumb(offset).Inset(3, 1), lit ? Skin::Accent : Color{0.62f, 0.47f, 0.25f, 1}, radius);
}

}
