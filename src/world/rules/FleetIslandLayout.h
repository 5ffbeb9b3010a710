#pragma once

#include "engine/core/Math.h"

#include <array>
#include <string>
#include <string_view>

namespace Galeborne::World {

/// Where the fleet islands lie, and the measures that their model, shoreline field and towers share.
struct FleetIslandLayout {
    static constexpr std::string_view ModelPath = "World/FleetIsland/FleetIsland";
    static constexpr std::string_view ShorelinePath = "World/FleetIsland/shoreline";

    static constexpr int FirstLevel = 5;
    /// World units for each unit of the model.
    static constexpr float Scale = 0.5f;
    /// The shoreline field has GridSize samples a side, over GridSpan model units.
    static constexpr int GridSize = 128;
    static constexpr float GridSpan = 96.0f;
    static constexpr float WorldGridSpan = GridSpan * Scale;

    static constexpr int TowerCount = 12;
    /// The foot of each tower, in model units.
    static const std::array<Vec3, TowerCount> Sites;

    /// Ownership travels as lists with a slot for each of "5/1", "5/2", "5/3", "6/1" ... "9/3".
    static constexpr int OwnerSlotCount = 15;

    [[nodiscard]] static bool HasIsland(std::string_view mapId);
    /// (x, z); the origin for an id without a slot.
    [[nodiscard]] static Vec2 CenterForMap(std::string_view mapId);
    [[nodiscard]] static std::string OwnerSlotMap(int slot);
    [[nodiscard]] static std::string TowerNodeName(int index);
};

}
