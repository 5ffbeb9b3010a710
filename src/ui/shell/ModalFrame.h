#pragma once

#include "engine/gui/Gui.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/SimplePanelTheme.h"

namespace Galeborne::UI {

struct ModalFrameOptions {
    /// The alpha of the `dimColor` that covers what lies behind.
    float dim = 0;
    /// Fits the design into the HUD area in HUD units, so that it follows the HUD's scale, and not in pixels.
    bool hudUnits = false;
    int depth = ModalPanelCoordinator::ModalDepth;
    Color dimColor = Colors::Black;
    float margin = Theme::FitMargin;
    /// Also keeps presses and the wheel outside the window from what lies behind.
    bool takesEveryPointer = false;
};

/// While it lives, the GUI draws in a window's own design units, centred below the navigation bar and shrunk to fit
/// (`SimplePanelTheme::Fit`). Presses that no control of the window took go no further.
///
///     const ModalFrame frame(Width, Height, {.dim = 0.08f});
class ModalFrame {
public:
    ModalFrame(float designWidth, float designHeight, const ModalFrameOptions& options = {});
    ~ModalFrame();

    /// (0, 0, design width, design height).
    const Rect& Area() const { return area; }

private:
    GuiScope scope;
    Rect area;
    GuiTransform space;
    bool takesEveryPointer;
};

/// The space in which a design of that width fills `box`: `const GuiScope scope(DesignSpace(box, 580));`.
inline GuiTransform DesignSpace(const Rect& box, float designWidth) {
    return GuiTransform::Placed(box.x, box.y, box.width / designWidth);
}

}
