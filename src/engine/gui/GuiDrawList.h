#pragma once

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Galeborne {

class Texture;

struct GuiVertex {
    /// Screen pixels, origin top left.
    Vec2 position;
    /// Origin bottom left, like the texture's rows.
    Vec2 uv;
    /// Red, green, blue, alpha (not premultiplied); multiplies the texture.
    std::array<uint8_t, 4> color;
};

/// Triangles that share a texture and a scissor rectangle.
struct GuiBatch {
    /// Null paints the vertex colours alone.
    std::shared_ptr<Texture> texture;
    /// Whole screen pixels, origin top left.
    Rect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int depth = 0;
};

/// One frame of the interface. Paint the batches in order, alpha-blended, with no depth test and no culling.
struct GuiDrawList {
    std::vector<GuiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GuiBatch> batches;
};

}
