#pragma once

#include "engine/graphics/Renderer.h"

#include <string>

namespace Galeborne {

/// Draws one line of bold, outlined text, centred in its entity's x-y plane. Its colour is the Tint.
class TextVisual final : public Renderer {
public:
    TextVisual();

    const std::string& Caption() const { return caption; }
    /// An em is `fontSize` x `characterSize` / 10 world units high.
    void SetCaption(std::string text, int fontSize, float characterSize);

    const Mesh* Geometry(const Camera&) override { return glyphs.get(); }
    Bounds LocalBounds() const override { return glyphs->LocalBounds(); }

private:
    std::string caption;
    MeshPtr glyphs;
};

}
