/*
 * Assembles a whole ship from a ShipPlan. The Hull is made first, because the gear, lanterns,
 * cargo and side pieces ask it for points on its deck, rail and side, at a position that runs from
 * 0 at the stern to 1 at the stem. Side pieces are modelled once for starboard and mirrored by
 * BothSides, while parts on the centreline are added outside it so that they don't appear twice.
 * Colours come from the plan's livery, apart from a few fixed ones.
 */
#include "asset_builder/models/Hull.h"
#include "asset_builder/models/Props.h"
#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

constexpr Color Bone = Color::Hex(0xeee4cc);
constexpr Color Steel = Color::Hex(0xaab4bc);
constexpr Color Dark = Color::Hex(0x1d1612);

void AddLantern(Sculpt& sculpt, Vec3 foot, float size, const Livery& livery) {
    // The turn of 45 degrees sets the four-sided lantern cornerwise to the ship.
    const auto scope = sculpt.At(foot, 45, size);
    const Color trim = Color::Hex(livery.trim);
    Lathe(sculpt, {}, {{0.02f, 0, trim}, {0.05f, 0.1f}}, 4);
    Lathe(sculpt, {}, {{0.11f, 0.24f, trim}, {0, 0.33f}}, 4);
    // Opened only after the foot and cap, which must stay solid. The lamp fills the gap between
    // them, from 0.1 to 0.24.
    const auto lit = sculpt.Glowing();
    Lathe(sculpt, {}, {{0.06f, 0.1f, Color::Hex(livery.lamp)}, {0.1f, 0.24f}}, 4);
}

void AddDeckGear(Sculpt& sculpt, const ShipPlan& plan, const Hull& hull) {
    const Color wood = Color::Hex(plan.livery.hull);
    // The hatch moves with the length of the rig string: "22G" has three characters and puts it at
    // 0.38, "22" puts it at 0.55.
    const Vec3 hatch = hull.Deck(plan.rig.size() % 2 == 1 ? 0.38f : 0.55f);
    Block(sculpt, hatch, {0.44f, 0.05f, 0.44f}, Shade(wood, 0.9f));
    for (const float x : {-0.095f, 0.095f}) {
        for (const float z : {-0.095f, 0.095f}) {
            // The dark squares float 0.006 above the hatch's top at 0.05; in the same plane the
            // two would flicker. Each is 0.14 wide, which leaves bars of 0.05 between them.
            const auto scope = sculpt.At(hatch + Vec3(x, 0.056f, z), 0, 0.07f);
            sculpt.Face({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, Dark);
        }
    }

    // A lathe stands on a vertical axis, so the wheel is modelled lying flat and then tipped by 70
    // degrees until it is nearly upright.
    const auto helm = sculpt.In(hull.Deck(0.07f) + Vec3(0, 0.15f, 0), Math::Euler(70, 0, 0));
    Lathe(sculpt, {}, {{0, -0.02f, wood}, {0.09f, -0.02f, Color::Hex(plan.livery.trim)}, {0.14f, 0, wood}, {0, 0.02f}},
          6);
}

void AddSerpentHead(Sculpt& sculpt, const Livery& livery) {
    const Color scales = Color::Hex(livery.band);
    const Color trim = Color::Hex(livery.trim);
    Tube(sculpt, Curve({{0, -0.4f, -0.15f}, 0.17f}, {0, -0.1f, 0.4f}, {{0, 0.5f, 0.18f}, 0.11f}, 4), 6, {scales, trim});
    // The first and last knots have radius 0, which closes the head at both ends and hides the
    // open top of the neck inside it.
    Tube(sculpt, {{{0, 0.54f, 0}, 0}, {{0, 0.56f, 0.16f}, 0.19f}, {{0, 0.55f, 0.56f}, 0.1f}, {{0, 0.52f, 0.62f}, 0}}, 5,
         {scales});
    Spike(sculpt, {0, 0.44f, 0.2f}, {0, 0.3f, 0.58f}, 0.09f, trim);
    sculpt.BothSides([&] {
        Spike(sculpt, {0.08f, 0.64f, 0.16f}, {0.24f, 0.9f, -0.2f}, 0.055f, trim);
        // Comes after the horn, so that only the eye glows. It ends with each run of the lambda,
        // before the mirrored one starts.
        const auto lit = sculpt.Glowing();
        Spike(sculpt, {0.1f, 0.64f, 0.27f}, {0.13f, 0.65f, 0.42f}, 0.05f, Color::Hex(livery.lamp));
    });
}

void AddProw(Sculpt& sculpt, const ShipPlan& plan, Vec3 stemHead) {
    const auto scope = sculpt.At(stemHead);
    const Color trim = Color::Hex(plan.livery.trim);
    // Subtracting the stem head's height cancels the frame set above: for a stem head at 1.2 this
    // is -1.15, which lands at 0.05 in the ship's own coordinates.
    const Vec3 forefoot(0, 0.05f - stemHead.y, -0.4f);
    // The stem post is built for every prow, Plain included; the cases below only add to it.
    Tube(sculpt, Curve({forefoot, 0.04f}, {0, -0.7f * stemHead.y, -0.06f}, {{0, 0.03f, 0.02f}, 0.05f}, 3), 4, {trim});

    switch (plan.prow) {
    case Prow::Plain: break;
    case Prow::Figure:
        Tube(sculpt, Curve({{0, -0.45f, -0.1f}, 0.06f}, {0, -0.35f, 0.22f}, {{0, -0.1f, 0.3f}, 0.1f}, 2), 5, {trim});
        Ball(sculpt, {0, -0.03f, 0.36f}, 0.09f, trim);
        sculpt.BothSides(
            [&] { sculpt.TwoSidedFace({{0, -0.2f, 0.3f}, {0.36f, 0.1f, -0.05f}, {0.1f, -0.3f, 0}}, trim); });
        break;
    case Prow::Ram:
        Spike(sculpt, forefoot + Vec3(0, 0.16f, -0.1f), forefoot + Vec3(0, 0.22f, 0.95f), 0.19f, Steel);
        break;
    case Prow::Serpent: AddSerpentHead(sculpt, plan.livery); break;
    case Prow::Skull:
        Ball(sculpt, {0, -0.16f, 0.1f}, 0.2f, Bone);
        Block(sculpt, {0, -0.42f, 0.14f}, {0.17f, 0.16f, 0.17f}, Bone);
        sculpt.BothSides([&] { Spike(sculpt, {0.075f, -0.14f, 0.2f}, {0.1f, -0.12f, 0.32f}, 0.08f, Dark); });
        break;
    }
}

void AddCargo(Sculpt& sculpt, const Hull& hull) {
    // Called outside BothSides, so the load differs from port to starboard.
    Crate(sculpt, hull.Deck(0.34f, -0.62f), 0.3f, 8);
    Crate(sculpt, hull.Deck(0.45f, 0.66f), 0.33f, -6);
    Crate(sculpt, hull.Deck(0.64f, -0.5f), 0.3f, 20);
    Cask(sculpt, hull.Deck(0.35f, 0.68f), 0.3f);
    Cask(sculpt, hull.Deck(0.47f, -0.68f), 0.3f);
    Cask(sculpt, hull.Deck(0.66f, 0.5f), 0.3f);
}

/// One of the `extra` things that are repeated along the starboard side.
void AddSidePiece(Sculpt& sculpt, const ShipPlan& plan, const Hull& hull, int index) {
    // Indices 0 to 4 give 0.33 to 0.73, which keeps the pieces clear of both ends of the ship.
    const float t = 0.33f + 0.1f * float(index);
    const Vec3 rail = hull.Rail(t);
    const Vec3 low = hull.Side(t, 0.3f);
    const Color trim = Color::Hex(plan.livery.trim);
    const Color sail = Color::Hex(plan.livery.sail);
    switch (plan.extra) {
    case Extra::Shields: {
        const auto scope = sculpt.In(rail + Vec3(0.01f, 0.03f, 0), Math::Euler(0, 0, -58));
        Lathe(sculpt, {},
              {{0, -0.02f, trim}, {0.125f, 0, index % 2 == 0 ? Color::Hex(plan.livery.mark) : sail}, {0, 0.04f}}, 6);
        break;
    }
    case Extra::Spikes:
        Spike(sculpt, rail - Vec3(0.03f, 0.03f, 0), rail + Vec3(0.26f, 0.2f, -0.1f), 0.06f, trim);
        break;
    case Extra::Oars:
        Tube(sculpt,
             {{low, 0.02f}, {low + Vec3(0.42f, -0.08f, -0.17f), 0.02f}, {low + Vec3(0.68f, -0.12f, -0.27f), 0.06f}}, 3,
             {trim});
        break;
    case Extra::Tentacles: {
        // Leaves indices 0, 2 and 4, three thick arms a side. The line below spreads them wider
        // than other pieces, to about 0.22, 0.52 and 0.82.
        if (index % 2 == 1) break;
        const Vec3 root = hull.Side(t * 1.5f - 0.28f, 0.3f);
        Tube(sculpt,
             Curve({root - Vec3(0.1f, 0, 0), 0.17f}, root + Vec3(1, -0.05f, 0.3f),
                   {root + Vec3(0.55f, 0.95f, -0.6f), 0.02f}, 6),
             5, {Shade(sail, 1.5f), Shade(sail, 1.2f)});
        break;
    }
    case Extra::Fins: {
        const Vec3 root = hull.Side(0.5f, 0.55f);
        // The rays share one root and fan from 78 degrees, just ahead of abeam, to 154, well
        // astern, growing from 0.62 to 1.02.
        const auto ray = [&](int i) {
            return root + Bearing(78 + 19 * float(i)) * (0.62f + 0.1f * float(i)) + Axis::Up * 0.25f;
        };
        Spike(sculpt, root, root + (ray(index) - root) * 1.2f, 0.035f, trim);
        // Each web spans to the ray before it, so five rays carry four webs and index 0 has none.
        if (index > 0) sculpt.TwoSidedFace({root, ray(index - 1), ray(index)}, Shade(sail, index % 2 == 0 ? 1 : 0.85f));
        break;
    }
    default: break;
    }
}

}

Sculpt BuildShip(const ShipPlan& plan) {
    constexpr int SidePieces = 5;
    Sculpt sculpt;
    const Hull hull(plan);
    hull.Build(sculpt);
    BuildRig(sculpt, plan, hull);
    AddDeckGear(sculpt, plan, hull);

    const Vec3 taffrail = hull.Rail(0);
    // Works together with the test inside BothSides: ornament 0 gives one large lantern in the
    // middle, 1 gives a pair at the corners, and 2 or more gives all three. The product with (0,
    // 1, 1) moves the rail's point to the centreline.
    if (plan.ornament != 1) AddLantern(sculpt, taffrail * Vec3(0, 1, 1), 1.25f, plan.livery);
    if (plan.extra == Extra::Cargo) AddCargo(sculpt, hull);
    sculpt.BothSides([&] {
        if (plan.ornament >= 1) AddLantern(sculpt, taffrail - Vec3(0.04f, 0, 0), 1, plan.livery);
        for (int index = 0; index < SidePieces; ++index) AddSidePiece(sculpt, plan, hull, index);
    });

    // The prow mirrors its own paired parts, so it must stay outside the BothSides call above.
    AddProw(sculpt, plan, hull.Rail(1));
    return sculpt;
}

}
