/*
 * Keeps ships off a fleet island by means of one grid of signed shore distances, which is negative
 * on land and is laid around the centre of whichever map is asked about. ShoreDistance blends the
 * grid, IsBlocked compares the result with a clearance, and Outward follows its slope away from
 * land. FindNearestNavigable and ResolveMovementStep build on these to free a point and to slide a
 * move along the shore. The grid is loaded on first use, so callers need no set-up.
 */
#include "world/FleetIslandWorld.h"

#include "engine/graphics/Texture.h"
#include "engine/io/Files.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Galeborne::World {

namespace {

constexpr int Size = FleetIslandLayout::GridSize;
constexpr size_t SampleCount = size_t{Size} * Size;
/// World units between two samples.
constexpr float Spacing = FleetIslandLayout::WorldGridSpan / Size;

constexpr int MaximumPushes = 32;
constexpr float MinimumPush = 0.2f;
constexpr float PushMargin = 0.12f;
constexpr float RingSpacing = 0.75f;
// With 0.75 between rings the search reaches 95.25 units, in at most 4064 tests.
constexpr int RingCount = 127;
constexpr int RingDirections = 32;
constexpr float SubStepsPerUnit = 2;

/// Signed distances to the shore in model units, row by row from the south. Empty until loaded.
std::vector<float> distances;

// Checks nothing: the grid must be loaded, and both indices must lie in 0 to Size - 1.
float Sample(int column, int row) {
    return distances[row * Size + column];
}

// Goes from the inner ring outwards, so the first free candidate is among the nearest ones tried.
std::optional<Vec3> SearchRings(Vec3 point, std::string_view mapId, float clearance) {
    for (int ring = 1; ring <= RingCount; ++ring) {
        for (int direction = 0; direction < RingDirections; ++direction) {
            const float angle = static_cast<float>(direction) * (2 * Math::Pi / RingDirections);
            const float radius = static_cast<float>(ring) * RingSpacing;
            const Vec3 candidate = point + Vec3(std::cos(angle), 0, std::sin(angle)) * radius;
            if (!FleetIslandWorld::IsBlocked(candidate, mapId, clearance)) return candidate;
        }
    }
    return std::nullopt;
}

TexturePtr MakeSilhouette() {
    FleetIslandWorld::LoadNavigation();
    TexturePtr texture = Texture::Create(Size, Size);
    texture->Name = "Fleet island shoreline";
    // Alpha is 1 from half a model unit inside the shore, 0.5 on the shoreline and 0 from half a
    // unit outside, which gives a soft edge.
    for (int row = 0; row < Size; ++row)
        for (int column = 0; column < Size; ++column)
            texture->SetPixel(column, row, Colors::White.WithAlpha(Math::Clamp01(0.5f - Sample(column, row))));
    return texture;
}

}

void FleetIslandWorld::LoadNavigation() {
    static_assert(std::endian::native == std::endian::little, "the field is stored as little-endian floats");
    if (!distances.empty()) return;

    const auto bytes = Files::ReadResource(ShorelinePath, ".bytes");
    // Tested before `distances` grows, so after a failure it is still empty and the next call
    // tries again.
    if (!bytes || bytes->size() != SampleCount * sizeof(float))
        throw std::logic_error("Filo adası kıyı verisi eksik; FleetIslandPreview.Bake çalıştırılmalı.");
    distances.resize(SampleCount);
    std::memcpy(distances.data(), bytes->data(), bytes->size());
}

// The result is in world units: Scale converts the field's model units, and Spacing the grid steps
// by which a point lies outside it.
float FleetIslandWorld::ShoreDistance(Vec3 point, std::string_view mapId) {
    LoadNavigation();
    // Such a point counts as open water; converting it to a grid index below would be undefined.
    if (!Math::IsFinite(point)) return Math::Infinity;

    const Vec2 offset = Vec2(point.x, point.z) - CenterForMap(mapId);
    // Samples sit in the middle of their cells, hence the half. On a grid of 4 the island's centre
    // gives 1.5, midway between samples 1 and 2.
    const Vec2 wanted = (offset + WorldGridSpan / 2) / WorldGridSpan * float{Size} - 0.5f;
    const Vec2 onGrid = glm::clamp(wanted, 0.0f, float{Size - 1});
    // Leaves room for the neighbour at `column + 1`. On a grid of 4 the last sample, 3, becomes
    // column 2 with a fraction of 1.
    const int column = std::min(static_cast<int>(onGrid.x), Size - 2);
    const int row = std::min(static_cast<int>(onGrid.y), Size - 2);
    const Vec2 fraction = onGrid - Vec2(column, row);

    const float south = Math::Lerp(Sample(column, row), Sample(column + 1, row), fraction.x);
    const float north = Math::Lerp(Sample(column, row + 1), Sample(column + 1, row + 1), fraction.x);
    // Beyond the field the distance goes on growing from its edge.
    return Scale * Math::Lerp(south, north, fraction.y) + Spacing * glm::distance(wanted, onGrid);
}

// A negative clearance counts as 0, and a point exactly at the clearance is free.
bool FleetIslandWorld::IsBlocked(Vec3 point, std::string_view mapId, float clearance) {
    return HasIsland(mapId) && ShoreDistance(point, mapId) < std::max(clearance, 0.0f);
}

Vec3 FleetIslandWorld::Outward(Vec3 point, std::string_view mapId) {
    const auto slope = [&](Vec3 axis) {
        return ShoreDistance(point + axis * Spacing, mapId) - ShoreDistance(point - axis * Spacing, mapId);
    };
    // Distance grows away from land, so its slope points out to sea. Where the field is flat there
    // is nothing to normalise, and a fixed direction stands in.
    const Vec3 gradient(slope(Axis::Right), 0, slope(Axis::Forward));
    return Math::SquaredLength(gradient) > 0.000001f ? glm::normalize(gradient) : -Axis::Forward;
}

Vec3 FleetIslandWorld::FindNearestNavigable(Vec3 point, std::string_view mapId, float clearance) {
    Vec3 pushed = point;
    for (int pushes = 0; IsBlocked(pushed, mapId, clearance); ++pushes) {
        // The pushes can be caught between shores, so the rings start again from the original
        // point. If they find nothing either, that point is returned although it is blocked.
        if (pushes == MaximumPushes) return SearchRings(point, mapId, clearance).value_or(point);
        // With a clearance of 2.2 and a distance of 1 the push is 1.32, just past the limit. The
        // slope is only local, so the result is tested again.
        pushed += Outward(pushed, mapId) * std::max(MinimumPush, clearance - ShoreDistance(pushed, mapId) + PushMargin);
    }
    return pushed;
}

Vec3 FleetIslandWorld::ResolveMovementStep(Vec3 current, Vec3 attempted, Vec3 target, std::string_view mapId,
                                           float clearance) {
    if (!HasIsland(mapId)) return attempted;

    // Sub-steps are at most half a unit long, so that a long move does not leap over a strip of
    // land: 3 units make 6.
    const int steps = std::max(1, Math::CeilToInt(SubStepsPerUnit * glm::distance(current, attempted)));
    const Vec3 step = (attempted - current) / static_cast<float>(steps);
    // A ship that is already too close is freed first; otherwise its sub-steps could all be
    // refused.
    Vec3 position = FindNearestNavigable(current, mapId, clearance);
    for (int done = 0; done < steps; ++done) {
        Vec3 next = position + step;
        if (IsBlocked(next, mapId, clearance)) {
            const Vec3 outward = Outward(next, mapId);
            // Outward turned by a quarter, along the shore. The sign below picks the way that
            // leads towards the target, and if that is blocked too, the ship waits out this
            // sub-step.
            const Vec3 tangent(-outward.z, 0, outward.x);
            next = position + (glm::dot(target - position, tangent) >= 0 ? tangent : -tangent) * glm::length(step);
            if (IsBlocked(next, mapId, clearance)) next = position;
        }
        position = next;
    }
    return {position.x, attempted.y, position.z};
}

const TexturePtr& FleetIslandWorld::MinimapSilhouette() {
    // Built on the first call and shared by later ones.
    static const TexturePtr silhouette = MakeSilhouette();
    return silhouette;
}

}
