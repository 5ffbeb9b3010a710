#pragma once

#include "engine/gui/Gui.h"

namespace Galeborne {

/// While it lives, what is drawn lies in a content of the given size, of which `view` shows a part. It scrolls
/// vertically, by its bar, the wheel or a dragging finger, and keeps `scroll` within the content.
class GuiScrollView {
public:
    static constexpr float BarWidth = 14;

    GuiScrollView(const Rect& view, Vec2& scroll, Vec2 contentSize, bool alwaysShowBar = false);
    ~GuiScrollView();

private:
    GuiScope scope;
    GuiState outer;
    Rect view;
    Vec2& scroll;
    float range;
};

/// A vertical scroll bar's geometry and handling, for lists that draw their own.
struct GuiScrollBar {
    Rect track{};
    float viewHeight = 0;
    float contentHeight = 0;
    float minimumThumb = 24;

    /// The largest scroll offset.
    float Range() const;
    Rect Thumb(float offset) const;
    /// Lets the pointer drag the thumb, or press the track to centre it there. Returns the new offset.
    float Drag(float offset) const;
    /// In the default skin.
    void Draw(float offset) const;
};

}
