/*
 * Cuts an area into rectangles by moving one offset downward, and remembers the height used so
 * that a scroll view can be sized.
 */
#include "engine/gui/GuiColumn.h"

#include "engine/gui/GuiScrollView.h"

namespace Galeborne {

void GuiColumn::Scrolling(const Rect& view, Scroll& scroll, const std::function<void(GuiColumn&)>& body) {
    const float width = view.width - GuiScrollView::BarWidth;
    // The content height comes from the previous pass, as it is known only after the body has run.
    const GuiScrollView scrollView(view, scroll.offset, {width, scroll.contentHeight});
    GuiColumn column({0, 0, width, view.height});
    body(column);
    scroll.contentHeight = column.UsedHeight();
}

Rect GuiColumn::Next(float height) {
    const Rect rect = area.Sub(0, used, area.width, height);
    used += height + gap;
    return rect;
}

Rect GuiColumn::NextFor(std::string_view text, const GuiStyle& style) {
    return Next(Gui::MeasureHeight(text, style, area.width));
}

std::vector<Rect> GuiColumn::Row(int cells, float height) {
    const Rect row = Next(height);
    // Three cells in a width of 100 with a gap of 4: pitch 34.67, cells 30.67.
    const float pitch = (row.width + gap) / float(cells);
    std::vector<Rect> rects;
    for (int cell = 0; cell < cells; ++cell) rects.push_back(row.Sub(pitch * float(cell), 0, pitch - gap, height));
    return rects;
}

}
