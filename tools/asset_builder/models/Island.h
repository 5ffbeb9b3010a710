#pragma once

#include "asset_builder/models/Sculpt.h"

#include <string_view>

namespace Galeborne::Models {

/// An ellipse on the sea: its centre's x and z, and its half axes.
struct Oval {
    Vec2 center;
    Vec2 radii;
};

struct Hill {
    Vec2 center;
    float radius;
    float height;
};

/// Each colour as 0xrrggbb.
struct Soil {
    uint32_t sand = 0xf3dfa6;
    uint32_t darkGreen = 0x4a9a3c;
    uint32_t lightGreen = 0x8cc44c;
    uint32_t rock = 0x9c9182;
};

struct LandPlan {
    /// The sandbank that everything stands on. It sets the size of the model.
    Vec2 size;
    std::vector<Oval> land;
    std::vector<Oval> bays{};
    /// Bare ground within the green.
    std::vector<Oval> clearings{};
    std::vector<Hill> hills{};
    Soil soil{};
    float beachWidth = 2.6f;
    int seed = 1;
};

/// An island in the making, in world units: its ground, and a record of which places on it are taken.
class Island {
public:
    /// The game sinks an island this far into the sea.
    static constexpr float Waterline = 1.2f;

    explicit Island(LandPlan plan);

    /// Roughly the distance to the shore; negative on the water.
    [[nodiscard]] float Inland(Vec2 point) const;

    /// The ground at that place, which is then kept free of scattered things within `radius`.
    Vec3 Claim(float x, float z, float radius);

    /// A steep rock with a flat top, whose middle is returned.
    Vec3 Cliff(Vec2 center, float radius, float height, bool greenTop = true);

    using Prop = std::function<void(Sculpt&, Vec3 foot, float size, int seed)>;
    /// Places up to `count` props of about that size on free ground whose Inland lies between the two limits.
    void Scatter(const Prop& prop, int count, float size, Vec2 inland, float room);
    void ScatterRocks(int count, float size, Vec2 inland);

    Sculpt sculpt;

private:
    /// A point of the ground, with the two measures along whose contours the ground is cut.
    struct Sample {
        Vec3 position;
        Vec3 normal;
        /// Positive on the sandbank.
        float bank;
        /// Positive on the green.
        float green;
    };

    [[nodiscard]] float Bank(Vec2 point) const;
    [[nodiscard]] float Green(Vec2 point) const;
    [[nodiscard]] float Height(Vec2 point) const;
    [[nodiscard]] Sample SampleAt(Vec2 point) const;
    [[nodiscard]] Color SandColor(Vec3 position) const;
    [[nodiscard]] Color GreenColor(const Sample& sample) const;
    [[nodiscard]] static std::vector<Sample> Cut(const std::vector<Sample>& polygon, float Sample::* measure,
                                                 float side);
    void AddGround(const std::vector<Sample>& triangle);

    LandPlan plan;
    /// The x and z of each place that is taken, with its radius.
    std::vector<Vec3> claimed;
    int nextSeed = 0;
};

/// The model of one of the eight kinds of island, by its file name, at that width and depth.
Sculpt BuildIsland(std::string_view name, Vec2 size);

/// The fleet island, in its model units.
struct FleetIslandModel {
    Sculpt ground;
    /// Stands on its site.
    Sculpt tower;
    /// The signed distances to the shore, row by row from the south.
    std::vector<float> shoreline;
};

FleetIslandModel BuildFleetIsland();

}
