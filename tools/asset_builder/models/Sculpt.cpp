/*
 * Turns triangles, polygons and grids into two flat lists of corners, one solid and one glowing.
 * Every shape added here ends in Triangle, which puts its corners through the current frame and
 * picks the list by the glow flag. Scopes change that frame and flag and put both back when they
 * end, so parts can be built in local coordinates. Surface lays out a Lattice for averaged
 * normals, then passes its cells through SmoothTriangle. HeightAt and Extent read the lists, so
 * they know only what was added before the call.
 */
#include "asset_builder/models/Sculpt.h"

#include "engine/core/Random.h"

#include <glm/gtc/noise.hpp>

namespace Galeborne::Models {

namespace {

/// How far the normals of cloth are turned towards the sky.
constexpr float ClothLift = 0.9f;

Vec3 FrontOf(Vec3 a, Vec3 b, Vec3 c) {
    // The product is as long as twice the triangle's area, so corners that coincide or lie on one
    // line yield zero rather than a division by zero. For (0,0,0), (0,0,1), (1,0,0) it is (0,1,0),
    // the side from which they run clockwise.
    const Vec3 normal = glm::cross(b - a, c - a);
    return Math::SquaredLength(normal) > 1e-14f ? glm::normalize(normal) : Vec3(0);
}

/// The points of a surface, with normals averaged over the cells that meet in each.
class Lattice {
public:
    Lattice(int columns, int rows, const Sculpt::PointAt& point) : columns(columns) {
        for (int row = 0; row <= rows; ++row)
            for (int column = 0; column <= columns; ++column)
                corners.push_back({point(float(column) / float(columns), float(row) / float(rows)), {}, {}});

        // A corner's sum is complete only after up to four cells have added to it, so joining the
        // seam and scaling to unit length must wait until this loop is done.
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column) AddCellNormal(column, row);
        for (int row = 0; row <= rows; ++row) {
            Corner& first = At(0, row);
            Corner& last = At(columns, row);
            // Where a surface closes on itself, its first and last columns are the same points
            // stored twice. Both get the joint sum, or a crease would show along the seam.
            if (glm::distance(first.position, last.position) < 1e-4f) last.normal = first.normal += last.normal;
        }
        for (Corner& corner : corners) corner.normal = Math::Normalized(corner.normal);
    }

    Corner& At(int column, int row) { return corners[row * (columns + 1) + column]; }

private:
    void AddCellNormal(int column, int row) {
        // The diagonals still span a plane when one side of the cell has shrunk to a point, as at
        // the tip of a cone.
        const Vec3 rising = At(column + 1, row + 1).position - At(column, row).position;
        const Vec3 falling = At(column + 1, row).position - At(column, row + 1).position;
        const Vec3 normal = FrontOf({}, rising, falling);
        for (const int up : {0, 1})
            for (const int right : {0, 1}) At(column + right, row + up).normal += normal;
    }

    int columns;
    std::vector<Corner> corners;
};

}

Sculpt::Scope::Scope(Sculpt& sculpt, const Mat4& inner, bool glow)
    : sculpt(sculpt), outerFrame(sculpt.frame), outerGlow(sculpt.glow) {
    // Multiplied on the right, so points pass through the inner frame first and the outer one
    // after it.
    sculpt.frame *= inner;
    // An inner scope can't switch the glow off: parts placed with In under Glowing still shine.
    sculpt.glow |= glow;
}

Sculpt::Scope::~Scope() {
    // Restores copies, so scopes must end in the reverse order of their beginning, as local
    // variables do.
    sculpt.frame = outerFrame;
    sculpt.glow = outerGlow;
}

Sculpt::Scope Sculpt::In(Vec3 origin, Quat rotation, Vec3 scale) {
    return {*this, Math::Compose(origin, rotation, scale), false};
}

Sculpt::Scope Sculpt::At(Vec3 origin, float yaw, float scale) {
    return In(origin, Math::Euler(0, yaw, 0), Vec3(scale));
}

Sculpt::Scope Sculpt::Glowing() {
    return {*this, Mat4(1), true};
}

void Sculpt::BothSides(const std::function<void()>& build) {
    build();
    const Scope mirrored = In({}, Quat(), {-1, 1, 1});
    build();
}

void Sculpt::Triangle(Corner a, Corner b, Corner c) {
    const Vec3 front = FrontOf(a.position, b.position, c.position);
    // Collapsed triangles, such as those around a ring of radius 0, are dropped here, so callers
    // needn't avoid them.
    if (front == Vec3(0)) return;

    const glm::mat3 linear(frame);
    // Unequal scaling would tilt a normal off its surface; the inverse transpose keeps it
    // perpendicular. It needs a frame that flattens no axis.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(linear));
    // A mirroring frame turns clockwise into anticlockwise, so two corners trade places to keep
    // the front outside.
    if (glm::determinant(linear) < 0) std::swap(b, c);
    for (Corner corner : {a, b, c}) {
        corner.position = frame * Vec4(corner.position, 1);
        corner.normal = glm::normalize(forNormals * (corner.normal == Vec3(0) ? front : corner.normal));
        (glow ? glowing : solid).push_back(corner);
    }
}

void Sculpt::Append(const Sculpt& other) {
    // Goes through Triangle again, so the copy takes this sculpt's current frame and glow.
    const auto append = [this](const std::vector<Corner>& corners) {
        for (size_t i = 0; i < corners.size(); i += 3) Triangle(corners[i], corners[i + 1], corners[i + 2]);
    };
    append(other.solid);
    const Scope lit = Glowing();
    append(other.glowing);
}

void Sculpt::Face(const std::vector<Vec3>& corners, Color color) {
    // A fan from the first corner: four corners give triangles 0-1-2 and 0-2-3, fewer than three
    // give none.
    for (size_t i = 2; i < corners.size(); ++i)
        Triangle({corners[0], {}, color}, {corners[i - 1], {}, color}, {corners[i], {}, color});
}

void Sculpt::TwoSidedFace(std::vector<Vec3> corners, Color color) {
    Face(corners, color);
    std::ranges::reverse(corners);
    Face(corners, color);
}

void Sculpt::Surface(int columns, int rows, const PointAt& point, const ColorAt& color, Finish finish) {
    Lattice lattice(columns, rows, point);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Corner cell[] = {lattice.At(column, row), lattice.At(column, row + 1), lattice.At(column + 1, row + 1),
                             lattice.At(column + 1, row)};
            // The cell holds copies, so neighbours don't blend their colours. `color` is asked
            // four times for a cell and must answer alike.
            for (Corner& corner : cell) corner.color = color(column, row);
            SmoothTriangle(cell[0], cell[1], cell[2], finish);
            SmoothTriangle(cell[0], cell[2], cell[3], finish);
        }
    }
}

void Sculpt::Surface(int columns, int rows, const PointAt& point, Color color, Finish finish) {
    Surface(columns, rows, point, [color](int, int) { return color; }, finish);
}

void Sculpt::SmoothTriangle(Corner a, Corner b, Corner c, Finish finish) {
    const auto facing = [finish](Corner corner, float side) {
        if (finish == Finish::Faceted) corner.normal = {};
        // With a lift below 1 the sum can't vanish even for a unit normal pointing straight down:
        // -1 + 0.9 leaves -0.1.
        if (finish == Finish::Cloth) corner.normal = corner.normal * side + Axis::Up * ClothLift;
        return corner;
    };
    Triangle(facing(a, 1), facing(b, 1), facing(c, 1));
    if (finish == Finish::Cloth) Triangle(facing(a, -1), facing(c, -1), facing(b, -1));
}

float Sculpt::HeightAt(float x, float z) const {
    // Twice the signed area, seen from above, of the triangle that (x, z) forms with an edge. It
    // is positive inside a triangle whose front faces up.
    const auto area = [x, z](Vec3 from, Vec3 to) { return (from.z - z) * (to.x - x) - (from.x - x) * (to.z - z); };
    float highest = 0;
    for (size_t i = 0; i < solid.size(); i += 3) {
        const Vec3 a = solid[i].position, b = solid[i + 1].position, c = solid[i + 2].position;
        const Vec3 weights(area(b, c), area(c, a), area(a, b));
        const float total = weights.x + weights.y + weights.z;
        // Steep walls and undersides have a total of zero or less and are passed over. The small
        // negative tolerance keeps points on a shared edge from falling between two triangles.
        if (total > 1e-6f && std::min({weights.x, weights.y, weights.z}) >= -1e-5f)
            highest = std::max(highest, glm::dot(weights, Vec3(a.y, b.y, c.y)) / total);
    }
    return highest;
}

Bounds Sculpt::Extent() const {
    // Starts inside out so that the first corner sets both ends; a sculpt without corners returns
    // it that way.
    Bounds bounds{Vec3(Math::Infinity), Vec3(-Math::Infinity)};
    for (const auto* corners : {&solid, &glowing})
        for (const Corner& corner : *corners) bounds.Include(corner.position);
    return bounds;
}

Color Shade(Color color, float factor) {
    return {Math::Clamp01(color.r * factor), Math::Clamp01(color.g * factor), Math::Clamp01(color.b * factor), 1};
}

float Jitter(int a, int b, int c) {
    // A new stream for each call makes the result depend on the arguments alone, and the differing
    // factors make their order count.
    return RandomStream(uint64_t(a) * 0x9e3779b1 + uint64_t(b) * 0x85ebca6b1 + uint64_t(c) * 0xc2b2ae35f3).Float(-1, 1);
}

float Ripple(Vec2 point, int seed) {
    return 1.4f * glm::perlin(point + Vec2(17.31f, 5.77f) * float(seed));
}

float Arch(float t) {
    return std::sin(Math::Pi * t);
}

Vec3 Bearing(float degrees) {
    return {std::sin(Math::Radians(degrees)), 0, std::cos(Math::Radians(degrees))};
}

}
