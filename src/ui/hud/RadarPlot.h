#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <optional>
#include <span>

namespace Galeborne {
class Entity;
}

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

struct RadarBlip {
    Color color;
    float size = 7;

    bool operator==(const RadarBlip&) const = default;
};

/// Draws the current map, north up, into a square, as the captain of `ship` knows it.
class RadarPlot {
public:
    static constexpr float LegendHeight = 19;

    RadarPlot(const Rect& map, const Entity& ship) : map(map), ship(ship) {}

    /// None for what the captain may not see.
    [[nodiscard]] static std::optional<RadarBlip> Classify(const Combat::Damageable& subject, const Entity& ship);

    void DrawCoordinateGrid(Color color) const;
    /// With the islands under them and the party's ping over them.
    void DrawRadarShips(std::span<Combat::Damageable* const> ships) const;
    /// Along the foot of `frame`, in its lowest `LegendHeight` units.
    static void DrawLegend(const Rect& frame);
    void DrawCourseMarker() const;
    /// The part of the sea that the camera looks at.
    void DrawCameraViewport() const;

private:
    /// Markers keep a margin, so that one on the border is still drawn whole.
    [[nodiscard]] Vec2 MarkerPoint(Vec3 world) const;
    [[nodiscard]] float MarkerUnitsPerWorldUnit() const;
    void DrawIslands() const;

    Rect map;
    const Entity& ship;
};

}
