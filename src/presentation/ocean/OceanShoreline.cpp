/*
 * Finds the scenery that cuts the water's surface and paints the distance to it into the chart.
 * Every late frame gathers the candidates, but the chart is redrawn only when their centres differ
 * from those of the last drawing. A redraw slices each triangle at sea level, strews points along
 * the cuts and keeps the smallest squared distance for each texel.
 */
#include "presentation/ocean/OceanShoreline.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"
#include "presentation/ocean/OceanChart.h"
#include "world/rules/IslandDefinition.h"

namespace Galeborne::Presentation {

namespace {

// The chart has 512 / 384 = 1.33 texels a unit, so a reach of 20 units is about 26.7 texels.
constexpr float ReachTexels = OceanShoreline::Reach * OceanChart::TexelsPerUnit;
constexpr float Farthest = ReachTexels * ReachTexels;

/// Squared distances in texels, lowered by every point of waterline that is added.
class DistanceField {
public:
    void AddWaterline(const MeshVisual& visual) {
        const MeshData& mesh = visual.Shape->Data();
        std::vector<Vec3> points;
        for (const Vertex& vertex : mesh.Vertices) points.push_back(visual.Owner().ToWorld(vertex.Position));
        for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
            std::optional<Vec2> first;
            for (size_t edge = 0; edge < 3; ++edge) {
                // A corner exactly at sea level counts as above it, so a triangle is cut on two
                // edges or on none, and the two cuts form one segment.
                const auto point = Crossing(points[mesh.Indices[i + edge]], points[mesh.Indices[i + (edge + 1) % 3]]);
                if (point && first) AddSegment(*first, *point);
                if (point) first = point;
            }
        }
    }

    /// 0 on the shore to 1 at the chart's reach. The root of the distance, which gives the surf the finest steps.
    float Encoded(size_t texel) const { return std::sqrt(std::sqrt(squared[texel]) / ReachTexels); }

private:
    static std::optional<Vec2> Crossing(Vec3 a, Vec3 b) {
        if ((a.y < Ocean::SeaLevel) == (b.y < Ocean::SeaLevel)) return std::nullopt;
        // One end is below the level and the other is not, so the heights differ and the division
        // is never by zero.
        const Vec3 point = Math::Lerp(a, b, Math::InverseLerp(a.y, b.y, Ocean::SeaLevel));
        return OceanChart::TexelOf(point);
    }

    void AddSegment(Vec2 from, Vec2 to) {
        // Keeps the points less than a texel apart: a length of 2.5 gives 3 steps of 0.83. A
        // segment of no length still gives one point.
        const int steps = 1 + Math::FloorToInt(glm::distance(from, to));
        for (int step = 0; step < steps; ++step) AddPoint(Math::Lerp(from, to, float(step) / float(steps)));
    }

    void AddPoint(Vec2 point) {
        OceanChart::ForTexelsAround(point, ReachTexels, [this](size_t texel, float squaredDistance) {
            if (squaredDistance < squared[texel]) squared[texel] = squaredDistance;
        });
    }

    std::vector<float> squared = std::vector(OceanChart::TexelCount, Farthest);
};

}

void OceanShoreline::OnLateFrame() {
    std::vector<const MeshVisual*> scenery;
    std::vector<Vec3> centers;
    for (const MeshVisual* visual : Scene::All<MeshVisual>()) {
        if (visual->Owner().Layer() != World::SceneryLayer || !visual->Shape) continue;
        const Bounds bounds = visual->WorldBounds();
        if (bounds.min.y >= Ocean::SeaLevel || bounds.max.y < Ocean::SeaLevel) continue;
        scenery.push_back(visual);
        centers.push_back(bounds.Center());
    }
    // Without any scenery both lists are empty from the start, and the chart keeps the farthest
    // value that OceanChart::Create wrote.
    if (centers == chartedCenters) return;
    chartedCenters = std::move(centers);
    Redraw(scenery);
}

void OceanShoreline::Redraw(const std::vector<const MeshVisual*>& scenery) {
    DistanceField field;
    for (const MeshVisual* visual : scenery) field.AddWaterline(*visual);
    const std::span<uint8_t> bytes = chart->EditBytes();
    // Every texel is written, so the shores of scenery that has moved away vanish. At 5 of 20
    // units the code is the root of 0.25, stored as about 128.
    for (size_t texel = 0; texel < OceanChart::TexelCount; ++texel)
        bytes[texel * 4 + OceanChart::ShoreChannel] = static_cast<uint8_t>(std::lround(field.Encoded(texel) * 255));
}

}
