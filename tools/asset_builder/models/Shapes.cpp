/*
 * Builds the basic solids from which models are put together, nearly all of them as a grid given
 * to Sculpt::Surface. Lathe and Crag wrap the grid around a vertical axis, Tube wraps it around a
 * line of knots, and Flag leaves it open. Block, Lump, Ball, Pole and Spike are these with fixed
 * proportions. In the wrapped shapes u runs around and v runs along, and LineAt turns v back into
 * the index of a ring or knot.
 */
#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

/// Which of the `steps + 1` lines of a surface a parameter lies on.
int LineAt(float parameter, size_t steps) {
    // Rounds because the parameter was made by a division: 2/3 times 3 may land just below 2, and
    // cutting it off would pick the line before.
    return Math::RoundToInt(parameter * float(steps));
}

/// Half a side round, so that a four-sided shape is square to the axes.
Vec3 AroundAxis(float u, int sides) {
    // The angle falls as u grows, which makes the front of the surface face outwards. With four
    // sides the first corner is at -45 degrees, or about (-0.71, 0, 0.71).
    return Bearing(-360 * (u + 0.5f / float(sides)));
}

}

void Block(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, float taper) {
    const auto scope = sculpt.In(foot, Quat(), size);
    // Ring corners lie on the diagonals, so a radius of 0.71 puts them at x and z of 0.5, a box
    // one unit wide. A taper of 0.5 puts the top corners at 0.25, where the lid below meets them.
    const float half = std::sqrt(0.5f);
    Lathe(sculpt, {}, {{half, 0, color}, {half * taper, 1}}, 4);
    const float top = taper / 2;
    sculpt.Face({{-top, 1, -top}, {-top, 1, top}, {top, 1, top}, {top, 1, -top}}, color);
}

void Roof(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, Color gable) {
    constexpr int Courses = 4;
    const auto scope = sculpt.In(foot, Quat(), size);
    sculpt.BothSides([&] {
        sculpt.Surface(
            1, Courses, [](float u, float v) { return Vec3(0.5f - v / 2, v, u - 0.5f); },
            [&](int, int row) { return Shade(color, row % 2 == 0 ? 0.9f : 1.04f); }, Finish::Faceted);
    });
    // The gables stand 0.06 of the length inside the ends of the slopes, which leaves an overhang.
    // They have two sides because the roof is open below.
    for (const float end : {-0.44f, 0.44f}) sculpt.TwoSidedFace({{-0.5f, 0, end}, {0, 1, end}, {0.5f, 0, end}}, gable);
}

void Lathe(Sculpt& sculpt, Vec3 foot, const std::vector<Ring>& rings, int sides, Finish finish) {
    // Needs at least two rings. A ring of radius 0 closes the shape, and the last ring's colour is
    // never read.
    const size_t rows = rings.size() - 1;
    const auto point = [&](float u, float v) {
        const Ring& ring = rings[LineAt(v, rows)];
        return foot + AroundAxis(u, sides) * ring.radius + Axis::Up * ring.height;
    };
    sculpt.Surface(sides, int(rows), point, [&](int, int row) { return rings[row].color; }, finish);
}

void Crag(Sculpt& sculpt, Vec3 foot, const std::vector<Ring>& rings, int sides, float roughness, int seed) {
    const size_t rows = rings.size() - 1;
    const float rise = std::abs(rings.back().height - rings.front().height) / float(rows);
    const auto point = [&](float u, float v) {
        // The last line around is the first one again, so it must draw the same numbers or the
        // seam would gape.
        const int side = LineAt(u, sides) % sides;
        const int row = LineAt(v, rows);
        const Ring& ring = rings[row];
        // Most of the unevenness is shared by a whole side, which gives ridges and keeps the rings from crossing.
        const float bulge = 1 + roughness * (Jitter(seed, side) + 0.35f * Jitter(seed, side, row + 1));
        // A corner moves by at most a quarter of a side, so two neighbours can't pass each other.
        const float turn = (float(side) + 0.25f * Jitter(seed + 1, side)) / float(sides);
        // The bottom ring stays level, and a ring of radius 0 stays a single point instead of
        // fraying into one height for each side.
        const float lift = ring.radius > 0 && row > 0 ? rise * roughness * Jitter(seed + 2, side) : 0;
        return foot + AroundAxis(turn, sides) * ring.radius * bulge + Axis::Up * (ring.height + lift);
    };
    const auto color = [&](int side, int row) { return Shade(rings[row].color, 1 + 0.05f * Jitter(seed, row, side)); };
    sculpt.Surface(sides, int(rows), point, color, Finish::Faceted);
}

void Lump(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, int seed) {
    const auto scope = sculpt.In(foot, Math::Euler(0, 180 * Jitter(seed, 99), 0), size);
    Crag(sculpt, {}, {{0.42f, 0, Shade(color, 0.8f)}, {0.5f, 0.4f, color}, {0.32f, 0.84f, Shade(color, 1.1f)}, {0, 1}},
         6, 0.17f, seed);
}

void Ball(Sculpt& sculpt, Vec3 center, float radius, Color color) {
    // At half the radius up or down, a sphere is sqrt(1 - 0.25), about 0.87, of its radius wide.
    const float wide = radius * 0.87f;
    Lathe(sculpt, center, {{0, -radius, color}, {wide, -radius / 2, color}, {wide, radius / 2, color}, {0, radius}}, 6,
          Finish::Smooth);
}

void Tube(Sculpt& sculpt, const std::vector<Knot>& knots, int sides, const std::vector<Color>& colors) {
    // Needs at least two knots and one colour, as the colours are picked by a remainder.
    const size_t last = knots.size() - 1;
    std::vector<Quat> frames;
    Quat frame;
    for (size_t i = 0; i <= last; ++i) {
        // An inner knot faces from the knot before it to the one after, which splits the bend
        // evenly. Those two must lie apart, or there is no direction to normalize.
        const Vec3 along = knots[std::min(i + 1, last)].position - knots[i == 0 ? 0 : i - 1].position;
        // Each frame is turned on from the one before instead of being made afresh, so the sides
        // line up from knot to knot and the tube doesn't twist.
        frame = Quat(frame * Axis::Up, glm::normalize(along)) * frame;
        frames.push_back(frame);
    }

    const auto point = [&](float u, float v) {
        const int row = LineAt(v, last);
        return knots[row].position + frames[row] * AroundAxis(u, sides) * knots[row].radius;
    };
    sculpt.Surface(sides, int(last), point, [&](int, int row) { return colors[row % colors.size()]; }, Finish::Smooth);
}

std::vector<Knot> Curve(Knot from, Vec3 bend, Knot to, int stretches) {
    std::vector<Knot> knots;
    for (int i = 0; i <= stretches; ++i) {
        const float t = float(i) / float(stretches);
        // Halfway along, this gives a quarter of `from`, half of `bend` and a quarter of `to`: the
        // curve is pulled towards `bend` without touching it. The radius changes evenly.
        knots.push_back({Math::Lerp(Math::Lerp(from.position, bend, t), Math::Lerp(bend, to.position, t), t),
                         Math::Lerp(from.radius, to.radius, t)});
    }
    return knots;
}

void Pole(Sculpt& sculpt, Vec3 from, Vec3 to, float radius, Color color, int sides) {
    Tube(sculpt, {{from, radius}, {to, radius}}, sides, {color});
}

void Spike(Sculpt& sculpt, Vec3 from, Vec3 tip, float radius, Color color) {
    // Radius 0 closes the tip, but the wide end stays open and is best sunk into another part.
    Tube(sculpt, {{from, radius}, {tip, 0}}, 4, {color});
}

void Flag(Sculpt& sculpt, Vec3 hoist, Vec2 size, float taper, Color color, Color stripe) {
    const auto point = [&](float u, float v) {
        // It leans over as it flies, so that it shows from above whatever the heading.
        const float across = (v - 0.5f) * size.y * Math::Lerp(1, taper, u);
        // The root is 0 at the staff, so the cloth stays fastened there and swings wider towards
        // its free end.
        const float wave = 0.11f * size.x * std::sin(u * 7) * std::sqrt(u);
        return hoist + Vec3(wave + across * u * 0.8f, across - size.y / 2, -u * size.x);
    };
    // With one row the index never reaches 1, so a plain flag takes `color` throughout.
    const int rows = stripe == color ? 1 : 3;
    sculpt.Surface(4, rows, point, [&](int, int row) { return row == 1 ? stripe : color; }, Finish::Cloth);
}

}
