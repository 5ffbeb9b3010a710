/*
 * Sets up the GUI's depth, transform and dimming when a window's frame is made, and claims the
 * window's area from the pointer when the frame goes.
 */
#include "ui/shell/ModalFrame.h"

#include "engine/graphics/Screen.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::UI {

ModalFrame::ModalFrame(float designWidth, float designHeight, const ModalFrameOptions& options)
    : area(0, 0, designWidth, designHeight), takesEveryPointer(options.takesEveryPointer) {
    Gui::SetDepth(options.depth);
    Gui::SetTransform({});
    Gui::SetSmallestText(ResponsiveHud::SmallestText());
    const float unit = options.hudUnits ? ResponsiveHud::Scale() : 1;
    const Rect below = ResponsiveHud::BelowNavigation({0, 0, Screen::Width(), ResponsiveHud::PixelHeight()});
    Gui::Fill(options.hudUnits ? below : Screen::Area(), options.dimColor.WithAlpha(options.dim));

    const Rect box = Theme::Fit(below.width / unit, below.height / unit, designWidth, designHeight, options.margin);
    // `box` is in units, `below.y` in pixels: with a unit of 2, a `below.y` of 100 and a box at y
    // 10, the window starts at pixel 120.
    space = GuiTransform::Placed(0, below.y, unit) * DesignSpace(box, designWidth);
    Gui::SetTransform(space);
}

ModalFrame::~ModalFrame() {
    // `area` is in design units, so the window's own transform must be back in force, whatever the
    // content left set.
    Gui::SetTransform(space);
    NoticeLayer::Cover(area);
    Gui::BlockPointer(area);
    if (takesEveryPointer && Gui::Event().IsPointer()) Gui::UseEvent();
}

}
