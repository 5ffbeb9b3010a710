#pragma once

#include "engine/gui/GuiPainter.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/TextEditor.h"
#include "engine/gui/TextLayoutCache.h"

#include <unordered_map>

namespace Galeborne {

/// All that the GUI remembers. Only the GUI's own sources include this.
struct GuiContext {
    /// The text field that has the keyboard.
    struct Focus {
        ControlId id = 0;
        std::string name;
        TextSelection selection{std::u32string::npos, std::u32string::npos};
        Vec2 scroll{};
        double blinkStart = 0;
        /// A field that is no longer drawn loses the keyboard.
        int paintsMissed = 0;
        /// For the on-screen keys, which may cover the field: what it shows, and whether they were put away.
        std::string shown;
        bool keysHidden = false;
    };

    /// A painted text field, in the order in which Tab visits them.
    struct TabStop {
        uint64_t client;
        ControlId id;
        std::string name;
    };

    struct Tooltip {
        bool enabled = true;
        /// Offered in this frame, and in the last.
        std::string text;
        std::string previous;
        int depth = 0;
        double since = 0;
    };

    static GuiContext& Get();

    GuiPainter Painter();
    void NoteDepth() { frontDepth = std::min(frontDepth, state.depth); }
    void ClipTo(const Rect& rect);
    void GiveFocus(ControlId id, std::string_view name);
    /// Paints a style's background, and a text in it.
    void PaintBackground(const Rect& rect, const GuiStyle& style, ControlState look, float opacity = 1);
    void PaintText(const Rect& rect, std::string_view text, const GuiStyle& style, Color color);
    void Record(std::string_view text, const Rect& rect, const TextLayout& layout, const Rect& box, int size,
                Color color);
    /// The opacity of a control.
    float Dimming() const { return state.enabled ? 1 : 0.5f; }

    GuiEvent event;
    /// Screen pixels, origin top left.
    Vec2 pointer{};
    Vec2 pointerDelta{};
    GuiState state;

    uint64_t client = 0;
    /// How often the running client has asked for each kind of control, and the lowest depth that it has used.
    std::unordered_map<size_t, size_t> controlCounts;
    int frontDepth = 0;

    ControlId hot = 0;
    /// Where the hot control was grabbed, in its own terms.
    Vec2 grab{};
    /// The scroll view under a finger, and the pixels that the finger has travelled.
    ControlId swiped = 0;
    float swipeDistance = 0;

    Focus focus;
    /// This press was on something that keeps the keyboard where it is.
    bool pressKeepsFocus = false;
    std::vector<TabStop> tabStops;
    Tooltip tooltip;

    GuiDrawList list;
    TextLayoutCache layouts;
    /// While false, the passes run as ever but the draw list and the recorded texts keep the last frame drawn.
    bool drawing = true;
    bool recording = false;
    std::vector<DrawnText> texts;
};

/// The rectangle without the style's padding.
inline Rect ContentBox(const Rect& rect, const GuiStyle& style) {
    const Padding& padding = style.padding;
    return Rect::FromEdges(rect.x + padding.left, rect.y + padding.top, rect.Right() - padding.right,
                           rect.Bottom() - padding.bottom);
}

/// Never 0.
inline ControlId ToControlId(size_t hash) {
    return static_cast<ControlId>((hash * 0x9e3779b97f4a7c15U) >> 33) | 1;
}

/// The on-screen keys; a client in front of all others.
void RunScreenKeys();

}
