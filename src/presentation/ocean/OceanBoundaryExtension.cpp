/*
 * Lays a flat ring over the outer water. Install leaves out a headless engine and an ocean without
 * a mesh visual; OnStart builds the ring a little above the water, and OnDestroy takes it away.
 */
#include "presentation/ocean/OceanBoundaryExtension.h"

#include "engine/core/Engine.h"
#include "presentation/ocean/Decal.h"
#include "world/rules/IslandDefinition.h"

namespace Galeborne::Presentation {

namespace {

constexpr Color Band{0.45f, 0.63f, 0.66f};
constexpr float Horizon = 4000;
constexpr float HeightAboveOcean = 0.2f;
constexpr int MaskQueue = 3200;

// Four squares of four vertices each. The middle two share the half-size 180 but differ in colour,
// so the pale band ends in a hard edge instead of fading into black.
MeshPtr BuildRing() {
    constexpr float Edge = OceanBoundaryExtension::BoundaryHalfSize;
    constexpr std::pair<float, Color> Squares[] = {
        {Edge - 1, Band}, {Edge, Band}, {Edge, Colors::Black}, {Horizon, Colors::Black}};
    constexpr Vec3 Corners[] = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};

    MeshData data;
    for (const auto& [halfSize, color] : Squares)
        for (const Vec3& corner : Corners) data.Vertices.push_back({.Position = corner * halfSize, .Tint = color});
    // Joins squares 0 and 1, then 2 and 3. Squares 1 and 2 coincide, so nothing is needed between
    // them.
    for (const uint32_t band : {0, 8}) {
        for (uint32_t side = 0; side < 4; ++side) {
            const uint32_t inner = band + side, next = band + (side + 1) % 4;
            data.Indices.insert(data.Indices.end(), {inner, inner + 4, next + 4, inner, next + 4, next});
        }
    }
    return Mesh::Create("Ocean Boundary Hard Black Ring", std::move(data));
}

}

void OceanBoundaryExtension::Install() {
    Entity* ocean = Engine::IsHeadless() ? nullptr : Scene::Find("Ocean");
    if (ocean && ocean->Get<MeshVisual>()) ocean->Ensure<OceanBoundaryExtension>();
}

void OceanBoundaryExtension::OnStart() {
    const MeshVisual* water = Owner().Get<MeshVisual>();
    if (!water || !water->Shape) return;
    // A sibling of the ocean, not its child, so OnDestroy has to remove it.
    continuation = &Scene::Create("Ocean Boundary", Owner().Parent());
    continuation->SetLayer(World::SceneryLayer);
    // Being above the water also keeps the ring out of OceanShoreline, which would otherwise draw
    // a shore along it.
    const float height = water->LocalBounds().max.y * Owner().WorldScale().y + HeightAboveOcean;
    CreateDecal("Black Navigation Boundary", *continuation, Owner().Position() + Axis::Up * height,
                "Ocean Boundary Black Mask", MaskQueue)
        .Shape = BuildRing();
}

void OceanBoundaryExtension::OnDestroy() {
    if (continuation) continuation->Destroy();
}

}
