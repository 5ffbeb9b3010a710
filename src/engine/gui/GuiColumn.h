#pragma once

#include "engine/gui/Gui.h"

#include <vector>

namespace Galeborne {

/// Automatic layout: hands out rectangles from the top down.
class GuiColumn {
public:
    explicit GuiColumn(const Rect& area, float gap = 4) : area(area), gap(gap) {}

    /// What a scrolling column remembers between passes.
    struct Scroll {
        Vec2 offset{};
        float contentHeight = 0;
    };

    /// Lays `body` out inside a scroll view.
    static void Scrolling(const Rect& view, Scroll& scroll, const std::function<void(GuiColumn&)>& body);

    Rect Next(float height);
    /// As high as the text needs.
    Rect NextFor(std::string_view text, const GuiStyle& style);
    /// One row, split into equal cells.
    std::vector<Rect> Row(int cells, float height);
    void Space(float height) { used += height; }
    float UsedHeight() const { return used; }

private:
    Rect area;
    float gap;
    float used = 0;
};

}
