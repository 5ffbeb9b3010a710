#include "world/NpcSeaRoute.h"

#include "world/IslandWorldSystem.h"
#include "world/rules/MapExtent.h"

#include <map>
#include <queue>

namespace Galeborne::World {

namespace {

constexpr int Size = NpcSeaRoute::Size;
constexpr float LineSampleSpacing = 0.75f;
/// The ends of a route keep a little more room than its lines, so that a line can always leave them.
constexpr float EndClearance = 2.7f;
constexpr int NearestCellRadius = 4;
constexpr float DiagonalStep = 5.656854f;

constexpr double ReplanInterval = 1.0;
constexpr double ShortcutInterval = 0.5;
constexpr double ProgressInterval = 1.0;
constexpr float StallDistanceSquared = 0.16f;
constexpr float GoalDriftSquared = 36.0f;
constexpr float WaypointReachSquared = 0.64f;

/// Columns and rows. The order settles ties between equally good parents.
constexpr std::pair<int, int> Neighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

/// What all ships know of a map's water: its open cells, and the steps between neighbouring cells that have been tested
/// so far. A step's line test costs some dozen lookups of the land, and every search on the map asks the same ones
/// again.
class Chart {
public:
    explicit Chart(std::string_view map) : map(map) {
        for (int id = 0; id < NpcSeaRoute::CellCount; ++id)
            open[id] = !IslandWorldSystem::IsBlocked(NpcSeaRoute::Point(id, 0), map, NpcSeaRoute::Clearance);
    }

    /// `NpcSeaRoute::Clear` between the centres of the cell and its neighbour. The line test reads the plan of the map
    /// alone, so its answer holds at any height that is a number, as a search's is: its first cell was seen from there.
    bool IsStepClear(int cell, int neighbour, int next) {
        const size_t step = static_cast<size_t>(cell) * std::size(Neighbours) + static_cast<size_t>(neighbour);
        if (!tested[step]) {
            tested[step] = true;
            clear[step] = NpcSeaRoute::Clear(NpcSeaRoute::Point(cell, 0), NpcSeaRoute::Point(next, 0), map);
        }
        return clear[step];
    }

    NpcSeaRoute::Grid open;

private:
    static constexpr size_t Steps = NpcSeaRoute::CellCount * std::size(Neighbours);

    std::string map;
    std::bitset<Steps> tested, clear;
};

std::map<std::string, Chart, std::less<>> charts;

Chart& ChartOf(std::string_view map) {
    if (const auto known = charts.find(map); known != charts.end()) return known->second;
    return charts.emplace(std::string(map), Chart(map)).first->second;
}

bool IsOnGrid(int column, int row) {
    return column >= 0 && column < Size && row >= 0 && row < Size;
}

int HomeIndex(float coordinate) {
    return Math::Clamp(Math::RoundToInt((coordinate + NpcSeaRoute::Limit) / NpcSeaRoute::Step), 0, Size - 1);
}

Vec3 OnFreeWater(Vec3 point, std::string_view map) {
    return IslandWorldSystem::FindNearestNavigable(MapExtent::ClampNpcPosition(point), map, EndClearance);
}

/// A* over the open cells: the centres from `from` to `to`, or none.
std::vector<Vec3> SearchCells(int from, int to, float height, Chart& chart) {
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    std::vector<float> cost(NpcSeaRoute::CellCount, Math::Infinity);
    std::vector<int> parent(NpcSeaRoute::CellCount, -1);
    NpcSeaRoute::Grid closed;
    const auto center = [height](int id) { return NpcSeaRoute::Point(id, height); };

    cost[from] = 0;
    frontier.emplace(0.0f, from);
    while (!frontier.empty() && frontier.top().second != to) {
        const int cell = frontier.top().second;
        frontier.pop();
        if (closed[cell]) continue;
        closed[cell] = true;

        for (int neighbour = 0; neighbour < std::ssize(Neighbours); ++neighbour) {
            const auto [east, north] = Neighbours[neighbour];
            if (!IsOnGrid(cell % Size + east, cell / Size + north)) continue;
            const int next = cell + north * Size + east;
            const float reached = cost[cell] + (east != 0 && north != 0 ? DiagonalStep : NpcSeaRoute::Step);
            if (!chart.open[next] || closed[next] || reached >= cost[next]) continue;
            if (!chart.IsStepClear(cell, neighbour, next)) continue;
            cost[next] = reached;
            parent[next] = cell;
            frontier.emplace(reached + Math::FlatDistance(center(next), center(to)), next);
        }
    }
    if (frontier.empty()) return {};

    std::vector<Vec3> centers;
    for (int cell = to; cell != -1; cell = parent[cell]) centers.push_back(center(cell));
    std::ranges::reverse(centers);
    return centers;
}

}

Vec3 NpcSeaRoute::Direction(Vec3 current, Vec3 goal, std::string_view map, double now) {
    DropRouteIfStalled(current, now);

    const bool outdated = Math::SquaredLength(goal - lastGoal) > GoalDriftSquared || !HasWaypoint();
    if (map != lastMap || !route || (now >= nextPlan && outdated)) {
        lastMap = map;
        lastGoal = goal;
        nextPlan = now + ReplanInterval;
        route = Plan(current, goal, map);
        cursor = 0;
    }

    while (HasWaypoint() && Math::SquaredLength((*route)[cursor] - current) < WaypointReachSquared) ++cursor;
    if (!HasWaypoint()) return {};

    if (now >= nextShortcut) {
        nextShortcut = now + ShortcutInterval;
        SkipToFarthestVisible(current, map);
    }
    return Math::Flat((*route)[cursor] - current);
}

Vec3 NpcSeaRoute::Approach(Vec3 current, Vec3 goal, std::string_view map, double now) {
    constexpr float LastStretch = 2.0f;
    // Routes stay out of the rim of the map, where a captain may sail: the way through it belongs to the last stretch.
    const float left = Math::FlatDistance(MapExtent::ClampNpcPosition(current), MapExtent::ClampNpcPosition(goal));
    return left <= LastStretch ? Math::Flat(goal - current) : Direction(current, goal, map, now);
}

void NpcSeaRoute::Invalidate() {
    route.reset();
    cursor = 0;
    lastProgressPosition.reset();
    nextPlan = 0;
    nextShortcut = 0;
}

void NpcSeaRoute::DropRouteIfStalled(Vec3 current, double now) {
    if (now < nextProgressCheck) return;
    if (lastProgressPosition && HasWaypoint() &&
        Math::SquaredLength(current - *lastProgressPosition) < StallDistanceSquared)
        route.reset();
    lastProgressPosition = current;
    nextProgressCheck = now + ProgressInterval;
}

void NpcSeaRoute::SkipToFarthestVisible(Vec3 current, std::string_view map) {
    size_t farthest = route->size() - 1;
    while (farthest > cursor && !Clear(current, (*route)[farthest], map)) --farthest;
    cursor = farthest;
}

std::vector<Vec3> NpcSeaRoute::Plan(Vec3 start, Vec3 goal, std::string_view map) {
    start = OnFreeWater(start, map);
    goal = OnFreeWater(goal, map);
    if (Clear(start, goal, map)) return {goal};

    Chart& chart = ChartOf(map);
    const int from = Nearest(start, map, chart.open);
    const int to = Nearest(goal, map, chart.open);
    if (from < 0 || to < 0) return {};

    std::vector<Vec3> waypoints = SearchCells(from, to, start.y, chart);
    if (!waypoints.empty()) waypoints.push_back(goal);
    return waypoints;
}

int NpcSeaRoute::Nearest(Vec3 point, std::string_view map, const Grid& open) {
    const int homeColumn = HomeIndex(point.x);
    const int homeRow = HomeIndex(point.z);
    int best = -1;
    float bestDistance = Math::Infinity;
    for (int radius = 0; radius <= NearestCellRadius && best < 0; ++radius) {
        for (int row = homeRow - radius; row <= homeRow + radius; ++row) {
            for (int column = homeColumn - radius; column <= homeColumn + radius; ++column) {
                const int id = row * Size + column;
                if (!IsOnGrid(column, row) || !open[id]) continue;
                const Vec3 center = Point(id, point.y);
                const float distance = Math::SquaredFlatDistance(point, center);
                if (distance >= bestDistance || !Clear(point, center, map)) continue;
                best = id;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool NpcSeaRoute::Clear(Vec3 a, Vec3 b, std::string_view map) {
    if (!Math::IsFinite(b - a)) return false;

    const int samples = std::max(1, Math::CeilToInt(glm::distance(a, b) / LineSampleSpacing));
    for (int k = 0; k <= samples; ++k) {
        const Vec3 point = Math::Lerp(a, b, static_cast<float>(k) / static_cast<float>(samples));
        const float room = IslandWorldSystem::SeaRoom(point, map, Clearance);
        if (room == 0 && IslandWorldSystem::IsBlocked(point, map, Clearance)) return false;
        // The samples within that room cannot be blocked.
        k += static_cast<int>(std::min(room / LineSampleSpacing, static_cast<float>(samples - k)));
    }
    return true;
}

Vec3 NpcSeaRoute::Point(int id, float y) {
    const int column = id % Size;
    const int row = id / Size;
    return {static_cast<float>(column) * Step - Limit, y, static_cast<float>(row) * Step - Limit};
}

void NpcSeaRoute::Reset() {
    charts.clear();
}

}
