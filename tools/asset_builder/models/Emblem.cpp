/*
 * Turns an emblem into flat convex patches within a square of -1 to 1, then lays them on both
 * faces of a cloth as coloured triangles. PatchesOf picks the shapes, built mostly from discs,
 * bars and points, and PaintEmblem carries each corner onto the cloth through the caller's
 * `place`. Holes such as eye sockets are not cut out: they are further patches in the cloth's own
 * colour, raised a little above the paint. Corners run clockwise as seen with x to the right and y
 * up, and the triangle winding relies on that.
 */
#include "asset_builder/models/Emblem.h"

namespace Galeborne::Models {

namespace {

/// How far paint stands off the cloth, so that neither shows through the other where they bend differently.
constexpr float PaintGap = 0.04f;
constexpr float CutoutGap = 0.058f;

/// A convex patch of paint, or of bare cloth over the paint.
struct Patch {
    // Convex, since PaintEmblem fans triangles out from the first corner; a hollow outline has to
    // be split into several patches, as the crescent is.
    std::vector<Vec2> corners;
    bool cutout = false;
};

using Patches = std::vector<Patch>;

// A turn of 0 points up and 0.25 points towards +x, so rising turns run clockwise.
Vec2 Around(float turn) {
    return {std::sin(2 * Math::Pi * turn), std::cos(2 * Math::Pi * turn)};
}

Patch Disc(Vec2 center, float radius, int sides, bool cutout = false) {
    Patch disc{{}, cutout};
    for (int i = 0; i < sides; ++i) disc.corners.push_back(center + Around(float(i) / float(sides)) * radius);
    return disc;
}

// `side` is half a unit long and points to the right of the way from `from` to `to`, so both
// widths are full widths. The two ends must differ, or there is no direction to normalize.
Patch Bar(Vec2 from, Vec2 to, float width, float endWidth) {
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side = Vec2(along.y, -along.x) / 2.0f;
    return {{from - side * width, to - side * endWidth, to + side * endWidth, from + side * width}};
}

Patch Bar(Vec2 from, Vec2 to, float width) {
    return Bar(from, to, width, width);
}

// With no width at the tip the two end corners coincide, so one of the patch's two triangles has
// no area and the other forms the spike.
Patch Point(Vec2 from, Vec2 tip, float width) {
    return Bar(from, tip, width, 0);
}

/// Eight rays, every other one of the shorter length.
Patches Star(float start, float shorter, float width) {
    Patches rays;
    for (int i = 0; i < 8; ++i) {
        const Vec2 direction = Around(float(i) / 8);
        rays.push_back(Point(direction * start, direction * (i % 2 == 0 ? 1.1f : shorter), width));
    }
    return rays;
}

Patches With(Patches patches, Patch more) {
    patches.push_back(std::move(more));
    return patches;
}

Patches PatchesOf(Emblem emblem) {
    switch (emblem) {
    case Emblem::None: return {};
    case Emblem::Skull:
        return {Disc({0, 0.38f}, 0.6f, 8),           Bar({0, 0}, {0, -0.42f}, 0.6f),
                Bar({0, -0.66f}, {1, -0.3f}, 0.2f),  Bar({0, -0.66f}, {-1, -0.3f}, 0.2f),
                Bar({0, -0.66f}, {1, -1}, 0.2f),     Bar({0, -0.66f}, {-1, -1}, 0.2f),
                Disc({-0.25f, 0.3f}, 0.2f, 5, true), Disc({0.25f, 0.3f}, 0.2f, 5, true)};
    case Emblem::Compass: return With(Star(0, 0.72f, 0.5f), Disc({0, 0}, 0.16f, 4, true));
    // The rays start at 0.58 and the disc reaches 0.5, which leaves bare cloth between them.
    case Emblem::Sun: return With(Star(0.58f, 1.0f, 0.36f), Disc({0, 0}, 0.5f, 8));
    case Emblem::Crown:
        // The strip from y = -0.5 to -0.4 stays unpainted and parts the two bars.
        return {Bar({0, -0.75f}, {0, -0.5f}, 1.4f), Bar({0, -0.4f}, {0, -0.05f}, 1.4f, 1.55f),
                Point({0, -0.1f}, {0, 1}, 0.65f), Point({-0.5f, -0.2f}, {-0.95f, 0.7f}, 0.55f),
                Point({0.5f, -0.2f}, {0.95f, 0.7f}, 0.55f)};
    case Emblem::Anchor:
        return {Bar({0, -0.9f}, {0, 0}, 0.24f),
                Bar({0, 0}, {0, 0.7f}, 0.24f),
                Disc({0, 0.82f}, 0.25f, 6),
                Bar({-0.45f, 0.4f}, {0.45f, 0.4f}, 0.2f),
                Bar({0, -0.9f}, {0.7f, -0.5f}, 0.26f),
                Bar({0, -0.9f}, {-0.7f, -0.5f}, 0.26f),
                Point({0.65f, -0.55f}, {0.9f, 0}, 0.5f),
                Point({-0.65f, -0.55f}, {-0.9f, 0}, 0.5f)};
    case Emblem::Crescent: {
        Patches moon;
        // Sweeps clockwise from turn 0.46, just short of the bottom, up the left side to 1.06,
        // just past the top, so the moon opens to the right.
        const auto outer = [](int i) { return Around(0.58f * float(i) / 6 + 0.46f + 0.02f * float(i) / 6) * 0.95f; };
        const auto inner = [&](int i) { return outer(i) * (1 - 0.6f * Arch(float(i) / 6)); };
        for (int i = 0; i < 6; ++i) moon.push_back({{outer(i), outer(i + 1), inner(i + 1), inner(i)}});
        return With(moon, Disc({0.4f, 0}, 0.3f, 4));
    }
    case Emblem::Bolt:
        return {{{{0.5f, 1.1f}, {0.1f, -0.15f}, {-0.65f, -0.15f}}}, {{{-0.5f, -1.1f}, {-0.1f, 0.2f}, {0.65f, 0.2f}}}};
    case Emblem::Trident:
        return {Bar({0, -1}, {0, 0}, 0.22f), Bar({-0.7f, -0.15f}, {0.7f, -0.15f}, 0.24f),
                Point({0, 0}, {0, 1.1f}, 0.36f), Point({-0.56f, -0.1f}, {-0.8f, 0.85f}, 0.34f),
                Point({0.56f, -0.1f}, {0.8f, 0.85f}, 0.34f)};
    case Emblem::Claws: {
        Patches marks;
        for (const float x : {-0.58f, 0.0f, 0.58f})
            for (const float way : {-1.0f, 1.0f}) marks.push_back(Point({x, 0}, {x + 0.3f * way, way}, 0.34f));
        return marks;
    }
    case Emblem::Swords: {
        Patches blades;
        for (const float way : {-1.0f, 1.0f}) {
            // This bar widens to 0.3 at the middle, where the next patch takes over at the same
            // width; the third bar crosses the first at a right angle.
            blades.push_back(Bar({-0.9f * way, -0.9f}, {0, 0}, 0.16f, 0.3f));
            blades.push_back(Point({0, 0}, {way, 1}, 0.3f));
            blades.push_back(Bar({-0.82f * way, -0.3f}, {-0.3f * way, -0.82f}, 0.16f));
        }
        return blades;
    }
    case Emblem::Coin: return {Disc({0, 0}, 0.8f, 10), Disc({0, 0}, 0.36f, 4, true)};
    case Emblem::Eye:
        return {Point({0, 0}, {1.15f, 0}, 1.15f), Point({0, 0}, {-1.15f, 0}, 1.15f), Disc({0, 0}, 0.32f, 6, true)};
    }
    return {};
}

}

void PaintEmblem(Sculpt& sculpt, Emblem emblem, const std::function<Vec3(Vec2)>& place, Color ink, Color cloth) {
    // The facing is measured once, across the middle of the emblem, and serves each patch. `place`
    // must keep both axes apart there, or the cross product has no direction.
    const Vec3 front =
        glm::normalize(glm::cross(place({0, 0.3f}) - place({0, -0.3f}), place({0.3f, 0}) - place({-0.3f, 0})));
    for (const Patch& patch : PatchesOf(emblem)) {
        for (const float side : {1.0f, -1.0f}) {
            const auto corner = [&](size_t index) {
                const Vec3 position =
                    place(patch.corners[index]) + front * side * (patch.cutout ? CutoutGap : PaintGap);
                return Corner{position, front * side + Axis::Up, patch.cutout ? cloth : ink};
            };
            // The back face swaps two corners, so that its triangles wind the other way and face
            // outwards. Four corners give the triangles 0-1-2 and 0-2-3.
            for (size_t i = 2; i < patch.corners.size(); ++i)
                sculpt.Triangle(corner(0), corner(side > 0 ? i - 1 : i), corner(side > 0 ? i : i - 1));
        }
    }
}

}
