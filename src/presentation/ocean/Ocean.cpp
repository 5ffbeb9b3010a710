/*
 * Builds the sea entity and the sun. Create first gives the entity a flat, unlit sheet, then tries
 * to load the shaders and the layer picture. If all of them load, the sheet is switched off but
 * keeps its mesh, one chart texture is shared by the surface material and the two components that
 * paint into it, and a render feature draws the water instead. If one fails to load, the plain
 * sheet stays visible as the sea.
 */
#include "presentation/ocean/Ocean.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/graphics/MeshVisual.h"
#include "engine/graphics/Sun.h"
#include "presentation/ocean/OceanChart.h"
#include "presentation/ocean/OceanShoreline.h"
#include "presentation/ocean/OceanTrails.h"
#include "presentation/ocean/PelagorRenderFeature.h"

namespace Galeborne::Presentation {

namespace {

/// World units that one tile of the scroll map covers.
constexpr float TileSize = 28;
// Waves reach this far above and below the sea level, so with the sea at 0.6 the water lies
// between 0.52 and 0.68.
constexpr float WaveHeight = 0.08f;

/// Swell, and chop across it. Whole scales keep the tile seamless; the kernel reads the offsets as tiles a second.
constexpr Vec4 LayerMotion[] = {{1, 1, -0.011f, -0.019f}, {1, 1, 0.009f, -0.004f}};

// A grid of 48 by 48 cells, each 384 / 48 = 8 units wide, centred on the origin at height 0. The
// sea level is not baked in: the entity's position lifts the sheet, and the render passes get the
// level as a number.
MeshPtr BuildSurfaceMesh() {
    constexpr uint32_t Cells = 48;
    MeshData data;
    for (uint32_t row = 0; row <= Cells; ++row) {
        for (uint32_t column = 0; column <= Cells; ++column) {
            const Vec2 uv = Vec2(column, row) / float(Cells);
            data.Vertices.push_back({Vec3(uv.x * 2 - 1, 0, uv.y * 2 - 1) * Ocean::HalfSize, Axis::Up, uv});
            // The last row and column only close the cells before them; no cell starts there.
            if (row == Cells || column == Cells) continue;
            // A row has 49 vertices, so row 1, column 2 is vertex 51 and its neighbour one row on
            // is 100.
            const uint32_t here = row * (Cells + 1) + column, north = here + Cells + 1;
            data.Indices.insert(data.Indices.end(), {here, north, north + 1, here, north + 1, here + 1});
        }
    }
    return Mesh::Create("Ocean Surface", std::move(data));
}

/// The picture holds the square layers one above the other, the first at the bottom.
TexturePtr LoadLayers() {
    const TexturePtr strip = Assets::LoadTexture("Pelagor/layers");
    // With two layers, a strip 256 wide must be 512 high. Another shape counts as a missing
    // picture, and LoadSettings then returns null.
    if (!strip || strip->Height() != strip->Width() * std::ssize(LayerMotion)) return nullptr;
    TexturePtr layers = Texture::Create({.Width = strip->Width(),
                                         .Height = strip->Width(),
                                         .Layers = std::ssize(LayerMotion),
                                         .Wrap = TextureWrap::Repeat});
    std::ranges::copy(strip->Bytes(), layers->EditBytes().begin());
    return layers;
}

MaterialPtr LoadMaterial(std::string_view shaderPath) {
    MaterialPtr material = Material::Lit(Colors::White);
    // The surface is also seen from below, by a camera under the waves.
    material->TwoSided = true;
    material->Program = Assets::LoadShader(shaderPath);
    return material->Program ? material : nullptr;
}

std::shared_ptr<PelagorSettings> LoadSettings(MeshPtr surfaceMesh) {
    auto settings = std::make_shared<PelagorSettings>();
    settings->ScrollShader = Assets::LoadShader("Pelagor/scroll");
    settings->ScrollArray = LoadLayers();
    settings->ScrollArrayST.assign(std::begin(LayerMotion), std::end(LayerMotion));
    settings->ScrollResolution = MapResolution::Res_512x512;
    settings->ScrollFormat = TextureFormat::Rgba8;
    settings->SeaLevel = Ocean::SeaLevel;
    settings->DisplaceHeight = WaveHeight;
    settings->ScrollST = {1 / TileSize, 1 / TileSize, 0, 0};
    settings->SurfaceMaterial = LoadMaterial("Pelagor/surface");
    settings->SurfaceMesh = std::move(surfaceMesh);
    settings->UnderwaterMaterial = LoadMaterial("Pelagor/underwater");
    const bool complete =
        settings->ScrollShader && settings->ScrollArray && settings->SurfaceMaterial && settings->UnderwaterMaterial;
    return complete ? settings : nullptr;
}

}

Entity& Ocean::Create() {
    Entity& ocean = Scene::Create("Ocean");
    ocean.SetPosition(Axis::Up * SeaLevel);
    auto& sheet = ocean.Add<MeshVisual>();
    sheet.Shape = BuildSurfaceMesh();
    sheet.SetMaterial(Material::Unlit(OpenWater));
    sheet.CastsShadows = false;

    if (const auto settings = LoadSettings(sheet.Shape)) {
        sheet.SetEnabled(false);
        const TexturePtr chart = OceanChart::Create();
        settings->SurfaceMaterial->Parameters["_ShoreChart"] = chart;
        ocean.Add<OceanShoreline>(chart);
        ocean.Add<OceanTrails>(chart);
        Rendering::Features.push_back(std::make_shared<PelagorRenderFeature>(settings));
    }
    return ocean;
}

Entity& Ocean::CreateSun() {
    Entity& entity = Scene::Create("Sun");
    entity.SetRotation(Math::Euler(50, 62, 0));
    auto& sun = entity.Add<Sun>();
    sun.Light = {0.66f, 0.57f, 0.42f};
    sun.SkyAmbient = {0.58f, 0.63f, 0.70f};
    sun.GroundAmbient = {0.46f, 0.52f, 0.54f};
    return entity;
}

}
