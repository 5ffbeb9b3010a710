#include "presentation/ocean/OceanShoreline.h"

#include "engine/core/Scene.h"
#include "engine/graphics/MeshVisual.h"
#include "presentation/ocean/Decal.h"
#include "presentation/ocean/Ocean.h"

namespace Galeborne::Presentation {

namespace {

constexpr int ChartSize = 512;
constexpr float TexelsPerUnit = ChartSize / (2 * Ocean::HalfSize);
constexpr float ReachTexels = OceanShoreline::Reach * TexelsPerUnit;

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
        const Vec3 point = Math::Lerp(a, b, Math::InverseLerp(a.y, b.y, Ocean::SeaLevel));
        return (Vec2(point.x, point.z) + Ocean::HalfSize) * TexelsPerUnit - 0.5f;
    }

    void AddSegment(Vec2 from, Vec2 to) {
        const int steps = 1 + Math::FloorToInt(glm::distance(from, to) * 2);
        for (int step = 0; step < steps; ++step) AddPoint(Math::Lerp(from, to, float(step) / float(steps)));
    }

    void AddPoint(Vec2 point) {
        const int left = std::max(0, int(point.x - ReachTexels)), bottom = std::max(0, int(point.y - ReachTexels));
        const int right = std::min(ChartSize - 1, int(point.x + ReachTexels));
        const int top = std::min(ChartSize - 1, int(point.y + ReachTexels));
        for (int y = bottom; y <= top; ++y) {
            float* row = &squared[size_t(y) * ChartSize];
            for (int x = left; x <= right; ++x) {
                const float dx = float(x) - point.x, dy = float(y) - point.y, distance = dx * dx + dy * dy;
                row[x] = distance < row[x] ? distance : row[x];
            }
        }
    }

    std::vector<float> squared = std::vector<float>(size_t{ChartSize} * ChartSize, ReachTexels* ReachTexels);
};

/// Broad banks and deeps, so that open water is not the same everywhere.
float Banks(int x, int y) {
    const Vec2 place = Vec2(x, y) / TexelsPerUnit;
    return 0.65f * Math::Noise(place.x / 70, place.y / 55) + 0.35f * Math::Noise(place.x / 23 + 40, place.y / 19);
}

}

OceanShoreline::OceanShoreline(Material& water) : chart(Texture::Create(ChartSize, ChartSize)) {
    for (int y = 0; y < ChartSize; ++y)
        for (int x = 0; x < ChartSize; ++x) chart->SetPixel(x, y, {1, Banks(x, y), 0, 1});
    water.Parameters["_ShoreChart"] = chart;
    water.Parameters["_ShoreReach"] = Reach;
}

void OceanShoreline::OnLateFrame() {
    std::vector<const MeshVisual*> scenery;
    std::vector<Vec3> centers;
    for (const MeshVisual* visual : Scene::All<MeshVisual>()) {
        if (visual->Owner().Layer() != SceneryLayer || !visual->Shape) continue;
        const Bounds bounds = visual->WorldBounds();
        if (bounds.min.y >= Ocean::SeaLevel || bounds.max.y < Ocean::SeaLevel) continue;
        scenery.push_back(visual);
        centers.push_back(bounds.Center());
    }
    if (centers == chartedCenters) return;
    chartedCenters = std::move(centers);
    Redraw(scenery);
}

void OceanShoreline::Redraw(const std::vector<const MeshVisual*>& scenery) {
    DistanceField field;
    for (const MeshVisual* visual : scenery) field.AddWaterline(*visual);
    const std::span<uint8_t> bytes = chart->EditBytes();
    for (size_t texel = 0; texel < bytes.size() / 4; ++texel)
        bytes[texel * 4] = static_cast<uint8_t>(std::lround(field.Encoded(texel) * 255));
}

}
