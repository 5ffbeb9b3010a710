#pragma once

#include "engine/core/Math.h"

#include <span>
#include <string>
#include <string_view>

namespace Galeborne::World {

/// The layer of land and seabed: the pointer picks nothing on it, and the sea draws its shallows around its land.
inline constexpr int SceneryLayer = 2;

/// A fixed island: a model to look at, and a rotated ellipse that ships keep out of.
struct IslandDefinition {
    std::string Name;
    std::string MapId;
    std::string Resource;
    /// The centre's x and z.
    Vec2 Position;
    float Width;
    float Depth;
    float CollisionRadiusX;
    float CollisionRadiusZ;
    /// Degrees.
    float Rotation;
    /// Of the negated rotation, which turns a world offset into the island's frame.
    float RotationCos;
    float RotationSin;

    IslandDefinition(std::string name, std::string mapId, std::string resource, Vec2 position, float width, float depth,
                     float collisionRadiusX, float collisionRadiusZ, float rotation);

    [[nodiscard]] bool Contains(Vec3 point, float clearance) const;
    /// The point just outside the widened ellipse, on the ray from the centre.
    [[nodiscard]] Vec3 PushOutside(Vec3 point, float clearance) const;

    [[nodiscard]] static std::span<const IslandDefinition> All();
    [[nodiscard]] static std::span<const IslandDefinition> ForMap(std::string_view mapId);
};

}
