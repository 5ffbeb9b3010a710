#pragma once

#include "engine/core/Color.h"
#include "engine/gui/GuiDrawList.h"

#include <functional>
#include <span>
#include <string>

namespace Galeborne {

/// Something that takes part in the GUI passes: a component, as a rule.
struct GuiClient {
    /// The same in every frame.
    uint64_t id = 0;
    std::function<void()> pass;
};

/// A text as it was painted.
struct DrawnText {
    std::string text;
    /// Screen pixels: the rectangle it was given, the part of it that the lines cover, and the clipping in force.
    Rect rect{};
    Rect ink{};
    Rect clip{};
    int size = 0;
    Color color{};
    int depth = 0;
    bool enabled = true;
    /// A word too long for its line was broken in two.
    bool brokenWord = false;
    /// Set smaller than the smallest text in force (`Gui::SetSmallestText`).
    bool belowSmallest = false;
};

/// Runs the GUI, for the frame loop and for tests.
class GuiSystem {
public:
    /// After the late frame: one pass over the scene's components for each of this frame's events, then one to paint.
    static void RunFrame();
    static void RunFrame(std::span<const GuiClient> clients);
    static const GuiDrawList& DrawList();

    /// While off, a frame runs all of its passes, and its windows take their events and keep their state, but it adds
    /// nothing to the draw list, which keeps the last frame drawn: for frames that nobody sees. On by default.
    static void SetDrawing(bool enabled);
    /// Keeps the texts of each painted frame, for tests. Off by default.
    static void SetRecording(bool enabled);
    static std::span<const DrawnText> DrawnTexts();
};

}
