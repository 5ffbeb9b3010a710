/*
 * Turns a table of placements into island objects and tests points against their rotated ellipses.
 * Each placement joins a shared kind, which gives the model and the sizes, to a map, a centre and
 * an angle. The full list is built once, on the first call, and the lists per map are views into
 * that same storage. The geometry moves a world point into the island's own frame, does the
 * ellipse arithmetic there and, for a push, rotates the result back.
 */
#include "world/rules/IslandDefinition.h"

#include "world/rules/WorldMapTopology.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Galeborne::World {

namespace {

struct IslandKind {
    const char* Name;
    const char* Model;
    float Width, Depth, RadiusX, RadiusZ;
};

// In each kind the two radii stay below half the width and half the depth: here 17 against 19, and
// 15.4 against 17.235.
constexpr IslandKind Tropical{"Tropik Kayalık", "ada1", 38, 34.47f, 17, 15.4f};
constexpr IslandKind Fortress{"Korsan Kalesi", "ada2", 36, 30.28f, 16.2f, 13.6f};
constexpr IslandKind Volcano{"Volkanik Bazalt", "ada3", 42, 36, 19, 16};
constexpr IslandKind Mangrove{"Mangrov Harabeleri", "ada4", 40, 34, 18, 15};
constexpr IslandKind Lighthouse{"Deniz Feneri Enkazı", "ada5", 34, 32, 15, 14};
constexpr IslandKind Lagoon{"Hilal Mercan Lagünü", "ada6", 44, 34, 20, 15};
constexpr IslandKind Temple{"Orman Tapınağı", "ada7", 38, 32, 17, 14.5f};
constexpr IslandKind Cove{"Kaçakçı Koyu", "ada8", 42, 35, 19, 15.5f};

struct Placement {
    const IslandKind& Kind;
    const char* MapId;
    float X, Z, Rotation;
};

// Sorted by map, so that the islands of one map are one run of the table.
constexpr Placement Placements[] = {
    {Tropical, "1/1", 0, 22, -8},    {Lagoon, "1/2", 4, 18, 12},      {Lighthouse, "1/3", -8, 22, -12},
    {Tropical, "2/1", -66, 48, 18},  {Cove, "2/1", 66, -46, -20},     {Lagoon, "2/2", -64, 46, -10},
    {Temple, "2/2", 66, -48, 24},    {Mangrove, "2/3", -66, 48, 8},   {Lighthouse, "2/3", 66, -46, -18},
    {Fortress, "3/1", -18, 18, 15},  {Volcano, "3/2", 14, 12, -16},   {Mangrove, "3/3", -12, 18, 20},
    {Cove, "4/1", 12, 16, -8},       {Tropical, "4/2", -76, 70, 0},   {Fortress, "4/2", 58, 72, 15},
    {Temple, "4/3", -8, 18, 14},     {Volcano, "5/1", 10, 12, 25},    {Fortress, "5/2", -68, 48, -10},
    {Temple, "5/2", 66, -48, 18},    {Mangrove, "5/3", -66, 46, -15}, {Cove, "5/3", 68, -46, 22},
    {Volcano, "6/2", -8, 16, -12},   {Fortress, "6/3", 10, 14, 20},   {Volcano, "7/2", 12, 12, 16},
    {Mangrove, "7/3", -10, 16, -18}, {Volcano, "8/1", -10, 14, -22},  {Fortress, "8/3", 12, 16, 12},
    {Volcano, "9/1", 8, 12, 28},     {Volcano, "9/3", -8, 14, -28},
};

// Leaves a pushed point 2% beyond the widened edge, where rounding cannot make Contains claim it
// again.
constexpr float PushMargin = 1.02f;

// Undoes the island's rotation, so that the ellipse's axes lie along x and y. The y of the result
// is the offset along z; height is dropped.
Vec2 LocalOffset(const IslandDefinition& island, Vec3 point) {
    const float x = point.x - island.Position.x;
    const float z = point.z - island.Position.y;
    return {x * island.RotationCos - z * island.RotationSin, z * island.RotationCos + x * island.RotationSin};
}

/// Below 1 inside the widened ellipse.
float EllipseValue(const IslandDefinition& island, Vec2 local, float clearance) {
    // The sum of radius and clearance is a divisor below, so it must not be zero.
    const float radiusX = island.CollisionRadiusX + clearance;
    const float radiusZ = island.CollisionRadiusZ + clearance;
    return local.x * local.x / (radiusX * radiusX) + local.y * local.y / (radiusZ * radiusZ);
}

}

IslandDefinition::IslandDefinition(std::string name, std::string mapId, std::string resource, Vec2 position,
                                   float width, float depth, float collisionRadiusX, float collisionRadiusZ,
                                   float rotation)
    : Name(std::move(name)),
      MapId(std::move(mapId)),
      Resource(std::move(resource)),
      Position(position),
      Width(width),
      Depth(depth),
      CollisionRadiusX(collisionRadiusX),
      CollisionRadiusZ(collisionRadiusZ),
      Rotation(rotation),
      RotationCos(std::cos(Math::Radians(-rotation))),
      RotationSin(std::sin(Math::Radians(-rotation))) {}

bool IslandDefinition::Contains(Vec3 point, float clearance) const {
    return EllipseValue(*this, LocalOffset(*this, point), clearance) < 1.0f;
}

// Scales the local offset until its ellipse value is 1.02 squared. With radius 17 and clearance 3,
// a local offset of (10, 0) has the value 0.25, is multiplied by 1.02 / 0.5 and ends at 20.4. A
// point far outside is drawn in to the same edge, so test Contains first if only points inside
// should move.
Vec3 IslandDefinition::PushOutside(Vec3 point, float clearance) const {
    Vec2 local = LocalOffset(*this, point);
    // At the centre there is no ray to follow and the division would give NaN, so the island's own
    // x axis is used.
    if (Math::SquaredLength(local) < 0.001f) local = {1, 0};
    local *= PushMargin / std::sqrt(EllipseValue(*this, local, clearance));
    // The inverse of LocalOffset: the same cosine and sine, with the signs of the sine terms
    // swapped.
    return {Position.x + local.x * RotationCos + local.y * RotationSin, point.y,
            Position.y - local.x * RotationSin + local.y * RotationCos};
}

std::span<const IslandDefinition> IslandDefinition::All() {
    static const std::vector<IslandDefinition> islands = [] {
        std::vector<IslandDefinition> all;
        for (const auto& [kind, mapId, x, z, rotation] : Placements) {
            all.emplace_back(kind.Name, mapId, std::string("World/Islands/Models/") + kind.Model, Vec2(x, z),
                             kind.Width, kind.Depth, kind.RadiusX, kind.RadiusZ, rotation);
        }
        return all;
    }();
    return islands;
}

std::span<const IslandDefinition> IslandDefinition::ForMap(std::string_view mapId) {
    static const auto bySlot = [] {
        std::array<std::span<const IslandDefinition>, WorldMapTopology::SlotCount> runs;
        for (const IslandDefinition& island : All()) {
            auto& run = runs[WorldMapTopology::SlotOf(island.MapId)];
            // The first island of a map starts the run and later ones only lengthen it, which is
            // right only while a map's islands are neighbours in the table. A slot without
            // placements keeps an empty span.
            run = {run.empty() ? &island : run.data(), run.size() + 1};
        }
        return runs;
    }();
    return bySlot[WorldMapTopology::SlotOf(mapId)];
}

}
