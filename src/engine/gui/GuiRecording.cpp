#include "engine/gui/GuiRecording.h"

#include "engine/gui/GuiContext.h"

namespace Galeborne {

void GuiRecording::Draw(const std::function<void()>& draw) {
    if (!Gui::IsPainting()) return;
    // What an unseen frame would draw is drawn in the next frame that is seen.
    if (!GuiContext::Get().drawing) return GuiContext::Get().NoteDepth();
    if (repeatable && state == GuiContext::Get().state) return Repeat();
    Record(draw);
}

void GuiRecording::Record(const std::function<void()>& draw) {
    GuiContext& gui = GuiContext::Get();
    const GuiDrawList& list = gui.list;
    const size_t firstVertex = list.vertices.size(), firstIndex = list.indices.size();
    state = gui.state;
    draw();

    // Only what went all into one batch, the last: one that it began after its first triangle starts further on.
    repeatable = gui.state == state && !list.batches.empty() && list.batches.back().firstIndex <= firstIndex;
    if (!repeatable) return;
    texture = list.batches.back().texture;
    vertices.assign(list.vertices.begin() + ptrdiff_t(firstVertex), list.vertices.end());
    indices.assign(list.indices.begin() + ptrdiff_t(firstIndex), list.indices.end());
    for (uint32_t& index : indices) index -= uint32_t(firstVertex);
}

void GuiRecording::Repeat() const {
    GuiContext::Get().Painter().Copy(vertices, indices, texture);
}

}
