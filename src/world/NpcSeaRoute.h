#pragma once

#include "engine/core/Math.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Galeborne::World {

/// Plans one ship's way round the islands and steers it along that route. Every moving ship owns one.
class NpcSeaRoute {
public:
    static constexpr float Step = 4.0f;
    static constexpr float Limit = 176.0f;
    static constexpr float Clearance = 2.5f;
    static constexpr int Size = 89;
    static constexpr int CellCount = Size * Size;

    /// Which cells of a map are open water; a cell's id is row * Size + column.
    using Grid = std::bitset<CellCount>;

    /// The horizontal vector to the waypoint to steer for, or zero when there is none. Plans again when it must.
    [[nodiscard]] Vec3 Direction(Vec3 current, Vec3 goal, std::string_view map, double now);
    /// `Direction` for a ship that must reach the goal itself: a route counts as sailed a little short of its end.
    [[nodiscard]] Vec3 Approach(Vec3 current, Vec3 goal, std::string_view map, double now);
    /// To be called when the ship gets a new destination.
    void Invalidate();

    /// Empty when there is no way.
    [[nodiscard]] static std::vector<Vec3> Plan(Vec3 start, Vec3 goal, std::string_view map);
    /// The nearest open cell in a straight line from the point, or -1.
    [[nodiscard]] static int Nearest(Vec3 point, std::string_view map, const Grid& open);
    [[nodiscard]] static bool Clear(Vec3 a, Vec3 b, std::string_view map);
    [[nodiscard]] static Vec3 Point(int id, float y);

    /// Start-up hook: forgets what all ships have learnt of the maps.
    static void Reset();

private:
    [[nodiscard]] bool HasWaypoint() const { return route && cursor < route->size(); }
    void DropRouteIfStalled(Vec3 current, double now);
    void SkipToFarthestVisible(Vec3 current, std::string_view map);

    std::optional<std::vector<Vec3>> route;
    size_t cursor = 0;
    Vec3 lastGoal{0};
    std::string lastMap;
    double nextPlan = 0;
    double nextShortcut = 0;
    double nextProgressCheck = 0;
    std::optional<Vec3> lastProgressPosition;
};

}
