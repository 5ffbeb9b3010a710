#pragma once

#include "engine/core/Component.h"
#include "engine/gui/Gui.h"

namespace Galeborne {

/// A retained label: it keeps its text and style, and its owner says where it is drawn.
class CanvasText : public Component {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const GuiStyle& Style() const { return style; }
    void SetStyle(const GuiStyle& value) { style = value; }

    void Draw(const Rect& rect) const { Gui::Label(rect, text, style); }

private:
    std::string text;
    GuiStyle style = Skin::None.Aligned(Align::Left).Ellipsised();
};

}
