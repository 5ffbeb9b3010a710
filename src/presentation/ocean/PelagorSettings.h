#pragma once

#include "engine/core/Event.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <cstdint>

namespace Galeborne::Presentation {

enum class MapResolution : int32_t {
    Res_512x512 = 512,
    Res_1024x1024 = 1024,
    Res_2048x2048 = 2048,
    Res_4096x4096 = 4096,
};

/// Everything that the ocean's render passes draw with.
struct PelagorSettings {
    /// Call after an edit: gives every layer its vector, and has the passes read the settings again.
    void Validate() {
        if (ScrollArray) ScrollArrayST.resize(ScrollArray->Layout().Layers, Vec4(1, 1, 0, 0));
        OnUpdate.Raise();
    }

    /// The kernel that blends the layers of ScrollArray into the scroll map.
    ShaderPtr ScrollShader;
    TexturePtr ScrollArray;
    /// For each layer: scale x, scale y, offset x, offset y.
    std::vector<Vec4> ScrollArrayST;
    MapResolution ScrollResolution = MapResolution::Res_1024x1024;
    /// The kernel declares the same format for its image.
    TextureFormat ScrollFormat = TextureFormat::Rgba16Float;

    float SeaLevel = 0;
    float DisplaceHeight = 1;
    /// Scale and offset of the scroll map on the surface.
    Vec4 ScrollST{1, 1, 0, 0};
    MaterialPtr SurfaceMaterial;
    MeshPtr SurfaceMesh;
    MaterialPtr UnderwaterMaterial;

    Event<> OnUpdate;
};

}
