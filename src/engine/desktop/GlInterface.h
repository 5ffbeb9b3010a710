#pragma once

#include "engine/desktop/GlMesh.h"
#include "engine/gui/GuiDrawList.h"

namespace Galeborne {

/// Paints the interface over the window's picture.
class GlInterface {
public:
    GlInterface();

    /// The large panels and pictures that hide the world, in pixels from the top left.
    static std::vector<Rect> Backdrops(const GuiDrawList& list);
    void Paint(const GuiDrawList& list, int width, int height) const;

private:
    GlMesh mesh;
    /// Bilinear and clamped, without mip levels.
    GlSampler plainSampler;
};

}
