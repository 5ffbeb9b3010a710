#pragma once

#include "engine/graphics/Renderer.h"

#include <vector>

namespace Galeborne {

/// One section of one renderer's geometry. It is good until the scene changes.
struct DrawItem {
    const Renderer* Source;
    const Mesh* Shape;
    MeshSection Section;
    const Material* Surface;
    Mat4 World;
    /// From the camera to the middle of the renderer's bounds.
    float Distance;
};

/// What one camera has to draw, each list in drawing order.
struct VisibleSet {
    /// `shadowVolume` is the sun's view-projection, when shadows are drawn.
    static VisibleSet Collect(const Camera& camera, const std::optional<Mat4>& shadowVolume);

    std::vector<DrawItem> Opaque;
    std::vector<DrawItem> Transparent;
    std::vector<DrawItem> ShadowCasters;
};

}
