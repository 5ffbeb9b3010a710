#pragma once

#include "engine/desktop/GlMesh.h"
#include "engine/gui/GuiDrawList.h"

namespace Galeborne {

/// Paints the interface over the window's picture.
class GlInterface {
public:
    GlInterface();

    /// The interface has an opaque backdrop over the whole window, as the login screen does.
    static bool HidesWorld(const GuiDrawList& list, int width, int height);
    void Paint(const GuiDrawList& list, int width, int height) const;

private:
    GlMesh mesh;
    /// Bilinear and clamped, without mip levels.
    GlSampler plainSampler;
};

}
