#pragma once

#include "engine/desktop/GlMesh.h"
#include "engine/gui/GuiDrawList.h"

namespace Galeborne {

/// Paints the interface over the window's picture.
class GlInterface {
public:
    GlInterface();

    void Paint(const GuiDrawList& list, int width, int height) const;

private:
    GlMesh mesh;
};

}
