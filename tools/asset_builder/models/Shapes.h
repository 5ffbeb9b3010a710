#pragma once

#include "asset_builder/models/Sculpt.h"

namespace Galeborne::Models {

/// A box standing on `foot`, without its underside. A taper below 1 narrows its top.
void Block(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, float taper = 1);

/// A gabled roof whose eaves are at `foot` and whose ridge runs along z.
void Roof(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, Color gable);

/// A ring of a turned shape; its colour holds up to the next ring.
struct Ring {
    float radius;
    float height;
    Color color{};
};

/// A shape turned about the vertical through `foot`, its rings given from the bottom up.
void Lathe(Sculpt& sculpt, Vec3 foot, const std::vector<Ring>& rings, int sides, Finish finish = Finish::Faceted);

/// A lathe with uneven, faceted sides: rocks, cliffs, foliage. `roughness` is a fraction of the radius.
void Crag(Sculpt& sculpt, Vec3 foot, const std::vector<Ring>& rings, int sides, float roughness, int seed);

/// An uneven lump of that size, resting on `foot`.
void Lump(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color, int seed);

void Ball(Sculpt& sculpt, Vec3 center, float radius, Color color);

struct Knot {
    Vec3 position;
    float radius;
};

/// An open-ended tube through the knots. The colours repeat along it, one for each stretch.
void Tube(Sculpt& sculpt, const std::vector<Knot>& knots, int sides, const std::vector<Color>& colors);

/// Knots along a curve that leaves `from` towards `bend` and ends at `to`.
std::vector<Knot> Curve(Knot from, Vec3 bend, Knot to, int stretches);

void Pole(Sculpt& sculpt, Vec3 from, Vec3 to, float radius, Color color, int sides = 4);
void Spike(Sculpt& sculpt, Vec3 from, Vec3 tip, float radius, Color color);

/// A flag that flies towards -z from its upper corner on the staff. A `taper` of 0 makes it a pennant.
void Flag(Sculpt& sculpt, Vec3 hoist, Vec2 size, float taper, Color color, Color stripe);

}
