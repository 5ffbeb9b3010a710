#pragma once

#include "engine/gui/Gui.h"
#include "engine/gui/GuiDrawList.h"

#include <functional>
#include <vector>

namespace Galeborne {

/// What one drawing put into the draw list, to be put there again as it was while the drawing state is the same: a
/// line icon of a hundred strokes, drawn in every frame at the same place, costs a fraction of itself when copied.
/// The drawing must depend on nothing but the state and what its owner keeps it for.
class GuiRecording {
public:
    /// Draws, or repeats what the last drawing made if it was made in the same state; only while painting.
    void Draw(const std::function<void()>& draw);

private:
    void Record(const std::function<void()>& draw);
    void Repeat() const;

    GuiState state;
    TexturePtr texture;
    std::vector<GuiVertex> vertices;
    /// Counted from the first of the vertices.
    std::vector<uint32_t> indices;
    /// A drawing that went into several batches, or that left the state changed, is drawn anew each time.
    bool repeatable = false;
};

}
