/*
 * Grows trees, undergrowth and coral whose shape and colour follow from a seed, so that the same
 * arguments give the same plant. Palm and Fern share Rosette, a ring of folded Fronds;
 * BroadleafTree and MangroveTree share Canopy, a cluster of lumps. Foliage picks the green for all
 * of these and for Shrub. Stems and roots start a little below the foot, so they still meet the
 * ground on a slope.
 */
#include "asset_builder/models/Props.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

// The jitter slides between two greens: 0 gives the middle, -1 the first and 1 the second.
Color Foliage(int seed) {
    return Math::Lerp(Color::Hex(0x2f8a3c), Color::Hex(0x74b83c), 0.5f + 0.5f * Jitter(seed, 7));
}

/// A leaf folded along its rib, which rises from the origin towards +z and droops again.
void Frond(Sculpt& sculpt, float length, float rise, Color color) {
    const auto point = [&](float u, float v) {
        // The 0.06 keeps the leaf from starting at the very beginning of the arch, so its base has
        // some width.
        const float halfWidth = 0.17f * length * Arch(std::pow(0.06f + 0.94f * v, 0.75f));
        const float fromRib = 2 * u - 1;
        // With a rise of 0.5 the rib is highest about 0.29 of the way out, is back at its starting
        // height near 0.59 and ends 0.35 lengths below it. The second term lowers the edges, which
        // makes the fold.
        return Vec3(fromRib * halfWidth, length * v * (rise - 0.85f * v) - 0.45f * std::abs(fromRib) * halfWidth,
                    length * v);
    };
    const auto shade = [&](int half, int row) { return Shade(color, 0.86f + 0.08f * float(row + half)); };
    // Two columns put a line of corners exactly on the rib; an odd number would flatten the fold.
    sculpt.Surface(2, 3, point, shade, Finish::Faceted);
}

void Rosette(Sculpt& sculpt, Vec3 center, int leaves, float length, float rise, int seed) {
    for (int leaf = 0; leaf < leaves; ++leaf) {
        // Even leaves are shorter, steeper and lighter than odd ones. With an odd count, as in
        // Fern, the first and last leaf are neighbours and both upper.
        const bool upper = leaf % 2 == 0;
        const auto scope =
            sculpt.At(center, 360 * (float(leaf) + 0.25f * Jitter(seed, leaf)) / float(leaves) + float(seed));
        Frond(sculpt, length * (upper ? 0.85f : 1), rise + (upper ? 0.25f : 0),
              Shade(Foliage(seed), upper ? 1.1f : 0.9f));
    }
}

void Canopy(Sculpt& sculpt, Vec3 underside, float width, Color color, int seed) {
    Lump(sculpt, underside + Axis::Up * width * 0.16f, Vec3(0.8f, 0.5f, 0.8f) * width, Shade(color, 1.08f), seed);
    for (int i = 0; i < 3; ++i) {
        const Vec3 foot = underside + Bearing(120 * float(i) + 90 * Jitter(seed)) * width * 0.3f;
        // Each lump gets a seed of its own, or the three would have the same shape.
        Lump(sculpt, foot, Vec3(0.58f, 0.4f, 0.58f) * width, Shade(color, 0.92f), seed + i + 1);
    }
}

}

void Palm(Sculpt& sculpt, Vec3 foot, float height, int seed) {
    const Vec3 lean = Bearing(180 * Jitter(seed)) * height * (0.24f + 0.1f * Jitter(seed, 1));
    const Vec3 crown = foot + lean + Axis::Up * height;
    // The middle point is already straight below the crown, so the trunk leans out low down and
    // then straightens.
    Tube(sculpt,
         Curve({foot - Axis::Up * 0.2f, 0.06f * height}, foot + lean + Axis::Up * height * 0.4f,
               {crown, 0.03f * height}, 5),
         4, {Color::Hex(0x9a7348), Color::Hex(0x81603c)});
    Rosette(sculpt, crown, 8, 0.52f * height, 0.5f, seed);
}

void BroadleafTree(Sculpt& sculpt, Vec3 foot, float height, int seed) {
    Tube(sculpt, {{foot - Axis::Up * 0.2f, 0.09f * height}, {foot + Axis::Up * height * 0.6f, 0.05f * height}}, 5,
         {Paint::Timber});
    // Begins at 0.45 of the height while the trunk goes on to 0.6, which buries the trunk's end in
    // the leaves.
    Canopy(sculpt, foot + Axis::Up * height * 0.45f, height * 0.85f, Shade(Foliage(seed), 0.9f), seed);
}

void MangroveTree(Sculpt& sculpt, Vec3 foot, float height, int seed) {
    const Color bark = Color::Hex(0x6d5238);
    // The roots meet here and the trunk starts here; nothing stands below it in the middle.
    const Vec3 knee = foot + Axis::Up * height * 0.42f;
    for (int root = 0; root < 5; ++root) {
        const Vec3 out = Bearing(72 * float(root) + 40 * Jitter(seed, root)) * height * 0.42f;
        Tube(sculpt,
             Curve({knee, 0.035f * height}, knee + out * 0.8f, {foot + out - Axis::Up * 0.3f, 0.022f * height}, 2), 3,
             {bark});
    }
    Pole(sculpt, knee, foot + Axis::Up * height * 0.8f, 0.05f * height, bark);
    Canopy(sculpt, foot + Axis::Up * height * 0.68f, height * 0.72f,
           Math::Lerp(Foliage(seed), Color::Hex(0x2a6a44), 0.55f), seed);
}

void DeadTree(Sculpt& sculpt, Vec3 foot, float height, int seed) {
    const Color charred = Color::Hex(0x2a2220);
    // Scaled by the height, so the numbers below are fractions of it.
    const auto scope = sculpt.At(foot, 180 * Jitter(seed), height);
    Tube(sculpt, Curve({{0, -0.1f, 0}, 0.07f}, {0.15f, 0.5f, 0}, {{0, 1, 0}, 0}, 3), 4, {charred});
    for (int i = 0; i < 3; ++i) {
        // Forks at 0.35, 0.5 and 0.65 of the height; the highest twig ends at 0.9, below the tip
        // of the trunk.
        const Vec3 fork(0.06f, 0.35f + 0.15f * float(i), 0);
        Spike(sculpt, fork, fork + Bearing(130 * float(i)) * 0.36f + Axis::Up * 0.25f, 0.035f, charred);
    }
}

void Fern(Sculpt& sculpt, Vec3 foot, float size, int seed) {
    Rosette(sculpt, foot, 5, size, 1.0f, seed);
}

void Shrub(Sculpt& sculpt, Vec3 foot, float size, int seed) {
    Lump(sculpt, foot - Axis::Up * 0.1f, Vec3(1.2f, 0.8f, 1.2f) * size, Shade(Foliage(seed), 0.85f), seed);
    // One seed in three blossoms, and its parity picks the colour: 6 takes the first, 3 the
    // second.
    if (seed % 3 != 0) return;

    const Color blossom = Color::Hex(seed % 2 == 0 ? 0xff6f7d : 0xffd84a);
    for (int i = 0; i < 4; ++i) {
        const Vec3 stalk = foot + (Bearing(95 * float(i)) * 0.33f + Axis::Up * 0.55f) * size;
        Spike(sculpt, stalk, stalk + Axis::Up * 0.17f * size, 0.14f * size, blossom);
    }
}

void Coral(Sculpt& sculpt, Vec3 foot, float size, int seed) {
    constexpr uint32_t Hues[] = {0xff7a8a, 0xffa04a, 0xc87ae8, 0xffd75e};
    // `std::size` is unsigned, so the index stays within 0 to 3 even for a negative seed.
    const Color color = Color::Hex(Hues[seed % std::size(Hues)]);
    const auto scope = sculpt.At(foot, 0, size);
    Lump(sculpt, {}, {1, 0.4f, 1}, Shade(color, 0.8f), seed);
    for (int i = 0; i < 5; ++i) {
        const Vec3 out = Bearing(72 * float(i) + float(seed)) * (0.45f + 0.2f * Jitter(seed, i));
        // The swapped arguments draw a height that is separate from the jitter of the branch's
        // reach.
        Tube(sculpt, Curve({{}, 0.17f}, out, {out + Axis::Up * (0.95f + 0.3f * Jitter(i, seed)), 0.02f}, 2), 3,
             {color, Shade(color, 1.15f)});
    }
}

}
