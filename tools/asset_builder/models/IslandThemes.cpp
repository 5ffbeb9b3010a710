/*
 * Builds the eight themed islands that BuildIsland picks by name. A theme function describes its
 * land in a LandPlan, makes an Island from it, adds cliffs, buildings and props to the island's
 * sculpt and returns a copy of that sculpt. Order matters: landmarks placed by hand claim their
 * ground first, and the calls to Scatter come last because they fill only what is still free. The
 * local objects returned by At, In and Glowing change how the sculpt takes new shapes until they
 * go out of scope, so the inner blocks decide which shapes share a frame or a glow.
 */
#include "asset_builder/models/Island.h"

#include "asset_builder/models/Hull.h"
#include "asset_builder/models/Props.h"
#include "asset_builder/models/Shapes.h"

#include <map>

namespace Galeborne::Models {

using namespace Paint;

namespace {

constexpr float Waterline = Island::Waterline;
// At y = 1.8, the common deck height of the piers and the stilt huts, so that they meet at one
// level.
constexpr float Quay = Waterline + 0.6f;
constexpr Color PirateBlack = Color::Hex(0x24222a);
constexpr Color PirateRed = Color::Hex(0xc9352a);
constexpr Color Moss = Color::Hex(0x6f9a48);

// Stretches of Island::Inland.
constexpr Vec2 Shore{-1.2f, 0.5f};
// Overlaps Interior between 3.2 and 4.5, so palms and shrubs mix there instead of forming two
// separate belts.
constexpr Vec2 Beach{1.2f, 4.5f};
// The 99 is far beyond the half axes used for land in this file, so it works as "no upper limit".
constexpr Vec2 Interior{3.2f, 99};

// Palms go first and so get the first choice of free ground. Ferns number half the shrubs, rounded
// down: 9 shrubs bring 4 ferns. Call this after the landmarks have claimed their places, or plants
// may stand inside them.
void Greenery(Island& island, int palms, int shrubs) {
    island.Scatter(Palm, palms, 3.7f, Beach, 0.9f);
    island.Scatter(Shrub, shrubs, 1.2f, Interior, 0.55f);
    island.Scatter(Fern, shrubs / 2, 1.3f, {2.4f, 99}, 0.5f);
}

/// A ribbon laid over whatever has been built, from a height down to the sea: a stream, or lava.
void Stream(Sculpt& sculpt, const std::vector<Knot>& course, float lift, Color edge, Color middle) {
    // A copy, so that the heights are those of the ground before this ribbon. Reading from the
    // sculpt that is being added to could set the ribbon on its own faces. An earlier stream is
    // part of the copy, so a later one that crosses it lies on top.
    const Sculpt ground = sculpt;
    // Turns v around: v = 1 is the first knot of the course and v = 0 the last. With 5 knots, v =
    // 0.75 gives row 1. Surface is asked for one row fewer than there are knots, so that its rows
    // of points fall on knots.
    const auto point = [&](float u, float v) {
        const size_t last = course.size() - 1;
        const size_t row = Math::RoundToInt((1 - v) * float(last));
        // The direction comes from the knots on either side; at both ends the knot itself stands
        // in for the missing neighbour. The test for row 0 also keeps the unsigned index from
        // wrapping. A course needs at least two knots that differ in x or z, because otherwise the
        // cross product is zero and cannot be normalized.
        const Vec3 flow = course[std::min(row + 1, last)].position - course[row == 0 ? 0 : row - 1].position;
        // The jitter depends on the row alone, so both banks move in or out together and the
        // course stays centred on its knots.
        const Vec3 across =
            glm::normalize(glm::cross(flow, Axis::Up)) * course[row].radius * (1 + 0.25f * Jitter(int(row)));
        // Maps u from 0..1 to -1..1 across the ribbon, with the knot at u = 0.5. The y of this
        // point is not used: the height comes from the ground below it.
        const Vec3 place = course[row].position + across * (2 * u - 1);
        return Vec3(place.x, ground.HeightAt(place.x, place.z) + lift, place.z);
    };
    // Must stay a named local, since a temporary would end the glow before Surface runs.
    const auto shining = sculpt.Glowing();
    // Of the three columns, 0 and 2 are the edges and 1 is the bright middle.
    const auto color = [&](int column, int row) {
        return Shade(column == 1 ? middle : edge, 1 + 0.06f * Jitter(column, row));
    };
    sculpt.Surface(3, int(course.size()) - 1, point, color, Finish::Smooth);
}

Sculpt TropicalRocks(Vec2 size) {
    // The fields have to follow the order in which LandPlan declares them. Those left out keep
    // their defaults, here the soil, the beach width and seed 1; the other themes use seeds 2 to
    // 8.
    Island island({.size = size,
                   .land = {{{0, 2}, {13.5f, 10.5f}}, {{-7, -5}, {6.5f, 6}}, {{8.5f, -4}, {5, 5.5f}}},
                   .bays = {{{2, -12}, {4, 4.5f}}},
                   .clearings = {{{-5.5f, -4.5f}, {3.4f, 2.6f}}},
                   .hills = {{{0, 5}, 10, 1.2f}}});
    Sculpt& sculpt = island.sculpt;
    const Vec3 peak = island.Cliff({0.5f, 5.5f}, 4.6f, 7.6f);
    const Vec3 west = island.Cliff({-5.2f, 5}, 3.5f, 5);
    const Vec3 east = island.Cliff({6, 4.5f}, 3.2f, 4.2f);
    island.Cliff({2.2f, 1.2f}, 2.7f, 3.4f);
    island.Cliff({13, 6}, 1.5f, 2.6f);
    // Comes after the cliffs, because the stream takes its height from what is already built and
    // has to run down over the rocks.
    Stream(sculpt, Curve({{1, 0, 4.5f}, 0.4f}, {3.2f, 0, -1}, {{2, 0, -8}, 0.85f}, 40), 0.14f, Color::Hex(0x58c8dc),
           Color::Hex(0xb4eef4));
    // Stream claims nothing itself. These circles of radius 1.1, set 2 apart, overlap and keep its
    // lower course clear from about z = -1.4 to z = -7.6.
    for (const float z : {-2.5f, -4.5f, -6.5f}) island.Claim(2.3f, z, 1.1f);
    Palm(sculpt, peak + Vec3(-1.4f, 0, 0.6f), 3.2f, 4);
    Shrub(sculpt, peak + Vec3(1.4f, 0, 1.2f), 1.3f, 6);
    Palm(sculpt, west, 3, 9);
    BroadleafTree(sculpt, east, 3, 5);

    Hut(sculpt, island.Claim(-7.8f, -3.2f, 2), -25);
    Hut(sculpt, island.Claim(-3.8f, -2.4f, 2), 15);
    Fire(sculpt, island.Claim(-5.6f, -6, 1.6f), 0.8f);
    Pier(sculpt, {-5, Quay, -9.2f}, 168, 4.4f);
    // The pier was placed by fixed coordinates, without a claim, so its surroundings are reserved
    // here before anything is scattered.
    island.Claim(-4, -10.5f, 2.6f);
    // Slightly below the waterline, so that the hull sits in the water and not on it.
    Rowboat(sculpt, {-2.6f, Waterline - 0.05f, -12}, 20);
    TreasureChest(sculpt, island.Claim(8, -7, 1.8f), 15);

    island.Scatter(BroadleafTree, 3, 3.6f, Interior, 1.2f);
    Greenery(island, 14, 12);
    island.ScatterRocks(9, 1.6f, Shore);
    // The name refers to a member of the local island, so this returns a copy and not a reference
    // that would dangle.
    return sculpt;
}

Sculpt PirateFortress(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 1}, {13.8f, 10.2f}}, {{6, -6}, {5, 4}}},
                   .clearings = {{{0, -7}, {1.6f, 4}}},
                   .soil = {.sand = 0xe9d5a2, .darkGreen = 0x5c8f3e, .lightGreen = 0x9ab852, .rock = 0x8a8378},
                   .beachWidth = 2.1f,
                   .seed = 2});
    Sculpt& sculpt = island.sculpt;
    {
        const Color stone = Color::Hex(0xb3a893);
        // Until the end of this block, coordinates are relative to the middle of the cliff's top.
        // The block has to close before the pier and the outbuildings, which use island
        // coordinates.
        const auto fort = sculpt.At(island.Cliff({0, 2.2f}, 8.4f, 2.5f, false));
        // In order around the square, so that neighbours in the array are joined by a wall. The
        // front, with the gate, is at negative z.
        const Vec3 corners[] = {{-4.4f, 0, -3.4f}, {-4.4f, 0, 3.4f}, {4.4f, 0, 3.4f}, {4.4f, 0, -3.4f}};
        for (int i = 0; i < 4; ++i) {
            // The remainder closes the ring: i = 3 joins corner 3 to corner 0, which makes the
            // front wall.
            Rampart(sculpt, corners[(i + 1) % 4], corners[i], 1.9f, 0.95f, stone);
            RoundTower(sculpt, corners[i], 1.35f, corners[i].z < 0 ? 2.7f : 3.4f, stone);
            // The two front towers are lower and carry cannons, the rear ones have roofs. The yaw
            // of -8 times x gives 35.2 degrees at x = -4.4 and -35.2 at x = 4.4, so the cannons
            // turn opposite ways.
            if (corners[i].z < 0)
                Cannon(sculpt, corners[i] + Axis::Up * 2.75f, -8 * corners[i].x, 1.3f);
            else
                ConeRoof(sculpt, corners[i] + Axis::Up * 3.75f, 1.7f, Tiles);
        }
        Block(sculpt, {0, -0.5f, -3.5f}, {2.6f, 3, 1.4f}, stone);
        // The gatehouse front lies at z = -3.5 - 0.7 = -4.2. The arch stands 0.02 before it,
        // because coinciding faces would flicker.
        Archway(sculpt, {0, -0.2f, -4.22f}, {1.4f, 2}, Doorway);
        House(sculpt, {-1.3f, 0, 1.3f}, 0, {3.4f, 2.6f, 2.4f}, Plaster, Tiles);
        RoundTower(sculpt, {1.7f, 0, 1.2f}, 1.45f, 5.2f, stone);
        Pole(sculpt, {1.7f, 5.2f, 1.2f}, {1.7f, 8.4f, 1.2f}, 0.08f, Timber);
        // Maps flat flag coordinates onto a leaning plane, shared by the cloth and the emblem so
        // that they stay aligned. The cloth's near edge, at.x = -1.5, lands on x = 1.7, where the
        // pole is. Its top, at.y = 1.1, reaches y = 8.28, just under the pole's end at 8.4.
        const auto colours = [](Vec2 at) { return Vec3(3.2f + at.x, 7.4f + at.y * 0.8f, 1.2f + at.y * 0.35f); };
        sculpt.Surface(
            1, 1, [&](float u, float v) { return colours({3 * u - 1.5f, 2.2f * v - 1.1f}); }, PirateBlack,
            Finish::Cloth);
        PaintEmblem(sculpt, Emblem::Skull, [&](Vec2 at) { return colours(at * 0.85f); }, Plaster, PirateBlack);
        Block(sculpt, {0, -1, -5.4f}, {2, 1.15f, 3}, stone);
        // Landing and stairs must end level: -1 + 1.15 and -1.9 + 2.05 both give 0.15. The stairs
        // are set at z = -6.9, the landing's front edge (-5.4 - 1.5). Change one and the other has
        // to follow.
        Stairs(sculpt, {0, -1.9f, -6.9f}, {2, 2.05f, 3}, stone);
    }
    // Back in island coordinates; keeps the foot of the stairs free.
    island.Claim(0, -7.5f, 2);
    Pier(sculpt, {-2, Quay, -8.2f}, 195, 4.4f);
    island.Claim(-2.5f, -10, 2);
    House(sculpt, island.Claim(6.6f, -6, 2.2f), 20, {2.6f, 1.6f, 2}, Planks, Tiles);
    Crate(sculpt, island.Claim(3.6f, -7.8f, 0.8f), 0.8f, 20);
    Cask(sculpt, island.Claim(2.6f, -8.2f, 0.6f), 0.85f);
    Greenery(island, 9, 6);
    island.ScatterRocks(12, 1.9f, Shore);
    return sculpt;
}

// Has the parameters of Island::Prop so that Scatter can place it, with the size used as the
// height of the middle column.
void BasaltColumns(Sculpt& sculpt, Vec3 foot, float height, int seed) {
    for (int i = 0; i < 6; ++i) {
        const Color basalt = Shade(Color::Hex(0x4c4a52), 1 + 0.14f * Jitter(seed, i));
        const float top = height * (i == 0 ? 1 : 0.62f + 0.28f * Jitter(i, seed));
        // Five columns stand around the middle one in six directions, and the seed turns the gap.
        // With seed 8 the remainder is 2, so they stand at 180 to 420 degrees in steps of 60 and
        // the gap is at 120.
        const Vec3 offset = i == 0 ? Vec3(0) : Bearing(60 * float(i + seed % 6)) * 0.9f;
        // A six-sided column of radius 0.52 is about 0.9 across its flats, the distance used
        // above, so the cluster stays tight. It starts 0.3 below the foot to leave no gap on
        // uneven ground, and the last radius of 0 closes the top.
        Lathe(sculpt, foot + offset, {{0.52f, -0.3f, basalt}, {0.52f, top, Shade(basalt, 1.35f)}, {0, top}}, 6);
    }
}

Sculpt Volcano(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 1}, {15, 12.5f}}, {{10, -4}, {6, 5.5f}}, {{-10, -3}, {6, 6}}},
                   .soil = {.sand = 0xa89a88, .darkGreen = 0x3b3639, .lightGreen = 0x70605a, .rock = 0x5a545a},
                   .beachWidth = 2.2f,
                   .seed = 3});
    Sculpt& sculpt = island.sculpt;
    const Color lava = Color::Hex(0xf0521c), core = Color::Hex(0xffc23a);
    // Sunk 0.4 into the ground so that the skirt of the cone does not hover where the ground falls
    // away. The vent below is sunk for the same reason.
    const Vec3 cone = island.Claim(0, 2.5f, 8.6f) - Axis::Up * 0.4f;
    // The profile climbs to the rim at 7.7 and then turns inwards and down to 6.3, which leaves an
    // open crater for the lava lake added below.
    Crag(sculpt, cone,
         {{8.8f, 0, Color::Hex(0x5c504e)},
          {7.2f, 2, Color::Hex(0x7a655a)},
          {5.6f, 2.9f, Color::Hex(0x6b554c)},
          {4.1f, 5.6f, Color::Hex(0x9a5c40)},
          {3.2f, 7.6f, Color::Hex(0x3a3032)},
          {2.6f, 7.7f, Color::Hex(0xa83a1c)},
          {1.9f, 6.3f}},
         15, 0.13f, 8);
    const Vec3 vent = island.Claim(10, -2.5f, 3) - Axis::Up * 0.3f;
    Crag(sculpt, vent,
         {{3.2f, 0, Color::Hex(0x5f514d)}, {1.5f, 2.1f, Color::Hex(0x3a3032)}, {1.1f, 2.15f, lava}, {0.6f, 1.4f}}, 9,
         0.1f, 4);

    // The three flows start about 2.6 from the cone's middle, which is the radius of the crater
    // rim. They follow the cone and the vent because they take their height from them.
    Stream(sculpt, Curve({{-0.4f, 0, -0.1f}, 0.55f}, {-3.6f, 0, -5}, {{-1, 0, -11.4f}, 0.95f}, 22), 0.2f, lava, core);
    Stream(sculpt, Curve({{1.7f, 0, 0.5f}, 0.35f}, {5.5f, 0, -2.5f}, {{5.2f, 0, -8.5f}, 0.5f}, 18), 0.2f, lava, core);
    Stream(sculpt, Curve({{-2.5f, 0, 2.2f}, 0.35f}, {-7, 0, 2.5f}, {{-11, 0, -1.5f}, 0.5f}, 18), 0.2f, lava, core);
    // Reserves the lower stretches of the flows. The second component of a place is the island's
    // z.
    for (const Vec2& place : {Vec2(-2, -8), Vec2(-1.3f, -10.5f), Vec2(5.2f, -7), Vec2(-10, -0.5f)})
        island.Claim(place.x, place.y, 1.5f);
    {
        const auto molten = sculpt.Glowing();
        // The lake is wider than the crater at its level: at height 6.8 the inner wall is about
        // 2.15 from the middle, and the lake's edge at 2.7 ends inside the rock, so no gap shows.
        Crag(sculpt, cone, {{2.7f, 6.8f, lava}, {1.5f, 6.9f, core}, {0, 7.1f}}, 9, 0.1f, 2);
        Lathe(sculpt, vent, {{1.05f, 1.75f, core}, {0, 1.8f}}, 8);
    }
    island.Scatter(BasaltColumns, 11, 2.3f, {-0.6f, 2.5f}, 1.5f);
    // The glow begins only after the dark rim is built and ends with the call, so the next prop is
    // not affected. The core, 0.6 of the width, reaches into the inner wall, which is about 0.56
    // wide at that height.
    const auto embers = [&](Sculpt& target, Vec3 foot, float width, int seed) {
        Crag(target, foot, {{width, -0.1f, Iron}, {0.7f * width, 0.3f, lava}, {0.5f * width, 0.1f}}, 7, 0.2f, seed);
        const auto molten = target.Glowing();
        Lathe(target, foot, {{0.6f * width, 0.16f, core}, {0, 0.2f}}, 7);
    };
    island.Scatter(embers, 5, 0.8f, {3, 99}, 0.8f);
    island.Scatter(DeadTree, 9, 2.8f, {2.5f, 99}, 0.7f);
    island.Scatter(Fern, 9, 1.2f, {1.2f, 3}, 0.5f);
    island.ScatterRocks(12, 1.3f, {-1.5f, 99});
    return sculpt;
}

Sculpt MangroveRuins(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 0.5f}, {9, 8.5f}},
                            {{-11, 2}, {4.5f, 6}},
                            {{11, -2}, {4.2f, 5}},
                            {{5, 9}, {6, 3.6f}},
                            {{-6, -9}, {4.5f, 2.8f}}},
                   .soil = {.sand = 0xc9b683, .darkGreen = 0x3d7a42, .lightGreen = 0x74a348, .rock = 0x86907c},
                   .beachWidth = 1.3f,
                   .seed = 4});
    Sculpt& sculpt = island.sculpt;
    const Color marble = Color::Hex(0xd6d4bd);
    {
        const auto ruin = sculpt.At(island.Claim(0, 0, 6));
        // Two entries at the same height with different radii make a flat tread, so this is a
        // stepped platform. Its top at 0.7 is the level on which the columns and the altar stand.
        Crag(sculpt, {},
             {{5.4f, -0.5f, Moss},
              {5.3f, 0.3f, Shade(marble, 0.8f)},
              {4.7f, 0.3f, Shade(marble, 0.7f)},
              {4.6f, 0.7f, Shade(marble, 0.9f)},
              {2.6f, 0.7f, Shade(marble, 0.76f)},
              {2.2f, 0.7f, Shade(marble, 0.86f)},
              {0, 0.7f}},
             14, 0.02f, 3);
        constexpr float Heights[] = {3.8f, 3.8f, 3.8f, 2.2f, 1.1f, 0.6f, 1.5f, 2.9f, 3.8f, 3.8f};
        const auto foot = [](int i) { return Bearing(36 * float(i)) * 3.8f + Axis::Up * 0.7f; };
        for (int i = 0; i < 10; ++i) {
            Column(sculpt, foot(i), Heights[i], marble);
            // A lintel needs two neighbours of equal height. The pairs from 8, 9, 0 and 1 qualify,
            // and 1 is left out on purpose as a gap, so three lintels remain. The heights are the
            // same literals, so comparing floats exactly works.
            if (Heights[i] != Heights[(i + 1) % 10] || i == 1) continue;
            // Midway between two columns, turned to the bearing halfway between theirs. For i = 9,
            // foot(10) is at 360 degrees and thus the same place as foot(0).
            const auto lintel = sculpt.At((foot(i) + foot(i + 1)) / 2.0f + Axis::Up * Heights[i], 36 * float(i) + 18);
            // Lintels are 3 long over a gap of about 2.35, so neighbours overlap. The height grows
            // with i (0.5, 0.66 and 0.68 for 0, 8 and 9) to keep their tops from coinciding.
            Block(sculpt, {}, {3, 0.5f + 0.02f * float(i), 0.9f}, marble);
            Lump(sculpt, {0.5f, 0.35f, 0}, {1.6f, 0.5f, 1.1f}, Moss, i);
        }
        Block(sculpt, {0, 0.7f, 0}, {1.5f, 1, 1.5f}, Shade(marble, 0.85f), 0.75f);
        // A fallen column. The radius goes from 0 to 0.36 within 0.02 at both ends, which closes
        // the tube with nearly flat caps.
        Tube(sculpt,
             {{{1.2f, 1, -2.6f}, 0},
              {{1.22f, 1, -2.62f}, 0.36f},
              {{3.2f, 0.45f, -4.9f}, 0.36f},
              {{3.22f, 0.45f, -4.92f}, 0}},
             7, {marble});
        // Last in the block, so that only the crystal glows. It stands at 1.7, the top of the
        // altar (0.7 + 1).
        const auto shining = sculpt.Glowing();
        Lathe(sculpt, {0, 1.7f, 0}, {{0, 0, Color::Hex(0x2fc9a8)}, {0.55f, 0.7f, Color::Hex(0x8dffe0)}, {0, 1.7f}}, 5);
    }
    // The unnamed last parameter is the seed; it is there only to fit Island::Prop.
    const auto stump = [&](Sculpt& target, Vec3 foot, float height, int) {
        Column(target, foot + Axis::Up * 0.3f, height, marble);
    };
    island.Scatter(stump, 5, 1.8f, Shore, 1);
    island.Scatter(MangroveTree, 17, 4.3f, {-1.2f, 3.5f}, 1.45f);
    island.Scatter(Fern, 14, 1.4f, {1, 99}, 0.4f);
    island.Scatter(Shrub, 6, 1.1f, {1.5f, 99}, 0.5f);
    return sculpt;
}

void Lighthouse(Sculpt& sculpt, Vec3 foot) {
    const auto scope = sculpt.At(foot);
    Lathe(sculpt, {},
          {{2, -0.5f, Stone},
           {1.9f, 0.6f, Stone},
           {1.6f, 0.62f, Plaster},
           {1.46f, 2, PirateRed},
           {1.32f, 3.4f, Plaster},
           {1.18f, 4.8f, PirateRed},
           {1.05f, 6.1f, Iron},
           {1.6f, 6.4f, Plaster},
           {1.6f, 6.8f, Plaster},
           {1.42f, 6.8f, Stone},
           {0, 6.5f}},
          12);
    Archway(sculpt, {0, 0.6f, -1.6f}, {0.7f, 1.15f}, Doorway);
    // The depth follows the tapering wall: between radius 1.32 at height 3.4 and 1.18 at 4.8,
    // height 3.8 gives 1.28. Move the window up or down and its z must change too.
    Archway(sculpt, {0, 3.8f, -1.28f}, {0.36f, 0.6f}, Doorway);
    for (int i = 0; i < 6; ++i)
        Block(sculpt, Bearing(60 * float(i)) * 0.85f + Axis::Up * 6.5f, {0.12f, 1.7f, 0.12f}, Iron);
    ConeRoof(sculpt, {0, 8.2f, 0}, 1.05f, PirateRed);
    const auto lit = sculpt.Glowing();
    // Fills the height between gallery and roof, 6.5 to 8.2, like the posts. Its radius of 0.8 is
    // just inside their ring at 0.85, so they stand out dark against the light.
    Lathe(sculpt, {}, {{0.8f, 6.5f, Color::Hex(0xffe98a)}, {0.8f, 8.2f}}, 8);
}

void Wreck(Sculpt& sculpt, Vec3 keel) {
    const ShipPlan plan{{0x5e4a38, 0x4a5a52, 0x8a7656, 0x927a58, 0xd8ceb4, 0, 0, 0x211710}, "1", 1.45f, 3, 1, 2};
    // From here on, measures are in the ship's own units, enlarged 1.85 times, and lean with the
    // hull.
    const auto scope = sculpt.In(keel, Math::Euler(-12, 70, 16), Vec3(1.85f));
    const Hull hull(plan);
    hull.Build(sculpt);
    // A thin dark lump, sunk slightly into the deck, that reads as a hole without cutting the
    // hull.
    Lump(sculpt, hull.Deck(0.55f) - Axis::Up * 0.03f, {0.7f, 0.07f, 1}, Doorway, 2);
    Tube(sculpt,
         {{hull.Deck(0.72f), 0.07f},
          {hull.Deck(0.72f) + Vec3(0, 0.6f, 0), 0.06f},
          {hull.Deck(0.72f) + Vec3(0.04f, 0.8f, 0), 0}},
         5, {Timber});
    // Nested in the hull's frame, so the mast's lean adds to that of the wreck.
    const auto mast = sculpt.In(hull.Deck(0.42f), Math::Euler(18, 0, -14));
    Pole(sculpt, {}, {0, 2.1f, 0}, 0.055f, Timber);
    Pole(sculpt, {0, 1.8f, -0.8f}, {0, 1.6f, 0.8f}, 0.035f, Timber);
    // v = 1 is the edge along the yard, v = 0 the torn one. Rounding u * 6 gives one drop for each
    // of the seven lines of points, hence the ragged hem. The fall of 0.2 across u follows the
    // slope of the yard.
    const auto rags = [](float u, float v) {
        const float hang = 0.65f + 0.4f * Jitter(Math::RoundToInt(u * 6), 5);
        return Vec3(0.06f + 0.15f * Arch(v), 1.78f - 0.2f * u - (1 - v) * hang, 1.5f * u - 0.75f);
    };
    sculpt.Surface(6, 2, rags, Color::Hex(plan.livery.sail), Finish::Cloth);
}

Sculpt LighthouseAndWreck(Vec2 size) {
    Island island({.size = size,
                   .land = {{{-1, 2}, {11.5f, 9.5f}}, {{4, -5}, {7.5f, 5.5f}}},
                   .clearings = {{{5, -7}, {6, 3.6f}}},
                   .hills = {{{-3, 4}, 9, 1}},
                   .soil = {.sand = 0xefdcae, .darkGreen = 0x569a48, .lightGreen = 0x9cc45c, .rock = 0x8f9296},
                   .seed = 5});
    Sculpt& sculpt = island.sculpt;
    Lighthouse(sculpt, island.Cliff({-4, 3.5f}, 4.7f, 3.6f));
    island.Cliff({-8.8f, 1}, 2.3f, 2.1f);
    island.Cliff({-0.5f, 7.5f}, 2.6f, 2.6f);
    House(sculpt, island.Claim(3.6f, 2.6f, 2.6f), 12, {3.4f, 2, 2.4f}, Plaster, Color::Hex(0x3f7396));
    Wreck(sculpt, island.Claim(4.5f, -8.2f, 4.2f) - Axis::Up * 0.3f);
    Crate(sculpt, island.Claim(-1.5f, -7, 0.8f), 0.85f, 30);
    Cask(sculpt, island.Claim(-0.6f, -5.8f, 0.6f), 0.9f);
    Rowboat(sculpt, island.Claim(-5, -5.2f, 1.5f), -50);
    Greenery(island, 7, 10);
    island.ScatterRocks(15, 2, {-2, 0.3f});
    return sculpt;
}

// The floor is the height of the platform, not of the ground. The posts reach 1.4 below it: with
// the floor at Quay they end at y = 0.4, well under the waterline.
void StiltHut(Sculpt& sculpt, Vec3 floor, float yaw) {
    const auto scope = sculpt.At(floor, yaw);
    Lathe(sculpt, {}, {{1.9f, -0.15f, Timber}, {1.9f, 0.02f, Planks}, {0, 0.02f}}, 8);
    for (int i = 0; i < 4; ++i)
        Block(sculpt, Bearing(90 * float(i) + 45) * 1.75f - Axis::Up * 1.4f, {0.2f, 1.8f, 0.2f}, Timber);
    Hut(sculpt, {0, 0.02f, 0.15f}, 0);
}

Sculpt CoralLagoon(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 0.5f}, {18, 13}}},
                   .bays = {{{0.5f, -4.5f}, {11.5f, 9.2f}}},
                   .hills = {{{-7, 8}, 6, 1}},
                   .soil = {.sand = 0xfbeecb, .darkGreen = 0x4fa844, .lightGreen = 0x9ad257, .rock = 0xc2ac9c},
                   .beachWidth = 2,
                   .seed = 6});
    Sculpt& sculpt = island.sculpt;
    Palm(sculpt, island.Cliff({-8.5f, 7.5f}, 2.6f, 3.4f), 3.2f, 3);
    Pier(sculpt, {2.5f, Quay, 5.6f}, 180, 6);
    // Laid 0.02 lower than the first pier, so that the two decks do not flicker where they cross.
    Pier(sculpt, {2.5f, Quay - 0.02f, 1.8f}, 100, 3.4f);
    island.Claim(2.5f, 4.5f, 1.5f);
    for (const Vec2& place : {Vec2(2.5f, -1.8f), Vec2(7, 1)}) {
        // Called only to reserve the place. The returned ground is ignored, because the hut stands
        // at the fixed height of the piers.
        island.Claim(place.x, place.y, 2.2f);
        StiltHut(sculpt, {place.x, Quay, place.y}, place.x * 4);
    }
    Rowboat(sculpt, {0.4f, Waterline - 0.05f, 2}, 8);
    {
        island.Claim(-4.5f, -4, 2.6f);
        const auto clam = sculpt.At({-4.5f, Waterline, -4}, -12);
        Lump(sculpt, {0, -1, 0}, {4.2f, 1.2f, 4}, Color::Hex(0xd9b8a8), 3);
        // The same surface makes both shells: -8 gives the one that lies almost flat, -80 the one
        // that stands open. The test against -30 tells them apart and bends them differently.
        for (const float gape : {-8.0f, -80.0f}) {
            const auto hinge = sculpt.In({0, 0.15f, 1.2f}, Math::Euler(-gape, 0, 0));
            const float hollow = gape < -30 ? 0.5f : -0.25f;
            // u fans out over 110 degrees and v runs from the hinge, where the points meet, to the
            // rim. Every second line is 7 percent shorter, which makes the ribs; u * 10 matches
            // the ten columns of the surface.
            const auto shell = [&](float u, float v) {
                const float rib = Math::RoundToInt(u * 10) % 2 == 0 ? 1.0f : 0.93f;
                return Bearing(125 + 110 * u) * 2.7f * v * rib + Axis::Up * hollow * Arch(u) * Arch(v * 0.9f);
            };
            sculpt.Surface(
                10, 3, shell, [](int rib, int) { return Color::Hex(rib % 2 ? 0xf7a8b8 : 0xffd9dc); }, Finish::Cloth);
        }
        Ball(sculpt, {0, 0.75f, -0.3f}, 0.6f, Color::Hex(0xf4fbff));
    }
    Greenery(island, 19, 9);
    island.Scatter(Coral, 22, 1.6f, {-2.6f, -0.7f}, 0.85f);
    island.ScatterRocks(5, 1.3f, Shore);
    return sculpt;
}

void SteppedTemple(Sculpt& sculpt, Vec3 foot) {
    constexpr int Tiers = 4;
    constexpr float TierHeight = 1.2f;
    const Color stone = Color::Hex(0xc4b68e);
    const auto scope = sculpt.At(foot - Axis::Up * 0.3f);
    for (int tier = 0; tier < Tiers; ++tier) {
        // The widths are 10.5, 8.6, 6.7 and 4.8. A tier's slab ends exactly 1.2 above its base,
        // where the next tier begins, and dips 0.02 into the block under it so that no seam opens.
        const float width = 10.5f - 1.9f * float(tier);
        const Vec3 base(0, TierHeight * float(tier), 0);
        Block(sculpt, base, {width, TierHeight - 0.2f, width}, Shade(stone, 0.8f), 0.93f);
        Block(sculpt, base + Axis::Up * (TierHeight - 0.22f), {width * 0.96f, 0.22f, width * 0.96f}, stone);
        for (int i = 0; i < 3; ++i)
            Lump(sculpt,
                 base + Vec3((i == 1 ? -0.43f : 0.43f) * width, TierHeight - 0.25f, 0.42f * width * Jitter(tier, i)),
                 {1.1f, 0.5f, 1.7f}, Moss, tier + i);
    }
    const float summit = Tiers * TierHeight;
    Stairs(sculpt, {0, 0, -2.2f}, {2.1f, summit, 4.4f}, Shade(stone, 1.1f));
    // The side walls stand 0.2 above the steps. Their inner edge at 1.04 lies just within the
    // stairs' half width of 1.05, which leaves no slit.
    sculpt.BothSides([&] { Stairs(sculpt, {1.25f, 0.2f, -2.2f}, {0.42f, summit, 4.5f}, Color::Hex(0xa8503a)); });
    Block(sculpt, {0, summit, 0.3f}, {3, 1.8f, 2.7f}, stone);
    Block(sculpt, {0, summit + 1.8f, 0.3f}, {3.5f, 0.5f, 3.2f}, Color::Hex(0x2f9c84), 0.85f);
    Block(sculpt, {0, summit + 2.3f, 0.3f}, {1.9f, 1.1f, 1.7f}, Gold, 0.1f);
    Archway(sculpt, {0, summit, -1.07f}, {1.1f, 1.4f}, Doorway);
    sculpt.BothSides([&] {
        Fire(sculpt, {1.85f, summit, -1.8f}, 0.75f);
        Block(sculpt, {2.5f, 0, -7.2f}, {0.9f, 1.7f, 0.9f}, stone, 0.8f);
        Fire(sculpt, {2.5f, 1.7f, -7.2f}, 0.7f);
    });
}

Sculpt JungleTemple(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 0.5f}, {14.8f, 12}}},
                   .clearings = {{{0, -7.5f}, {2.2f, 4.5f}}},
                   .soil = {.sand = 0xecd69c, .darkGreen = 0x2f7d38, .lightGreen = 0x64ad42, .rock = 0x8a8f78},
                   .beachWidth = 2,
                   .seed = 7});
    SteppedTemple(island.sculpt, island.Claim(0, 1.6f, 6.3f));
    // Keeps the approach open, including the two fire pedestals, which end up near z = -5.6 on the
    // island.
    island.Claim(0, -7, 3.4f);
    island.Scatter(BroadleafTree, 13, 4.4f, {2.4f, 99}, 1.15f);
    Greenery(island, 9, 10);
    island.ScatterRocks(6, 1.5f, Shore);
    return island.sculpt;
}

Sculpt SmugglersCove(Vec2 size) {
    Island island({.size = size,
                   .land = {{{0, 1.2f}, {16.2f, 12.2f}}},
                   .bays = {{{0, -5}, {6.8f, 5.6f}}, {{0, -12}, {4, 6}}},
                   .soil = {.sand = 0xefd69e, .rock = 0xa8876a},
                   .beachWidth = 2.1f,
                   .seed = 8});
    Sculpt& sculpt = island.sculpt;
    // Kept in a variable because the hut and the flagpole both stand on this rock.
    const Vec3 lookout = island.Cliff({-7, 7}, 4, 5.2f);
    Palm(sculpt, island.Cliff({7, 7}, 3.9f, 4.8f), 3.2f, 2);
    Palm(sculpt, island.Cliff({-12, 2}, 3.1f, 3.6f), 3, 7);
    Shrub(sculpt, island.Cliff({12.3f, 2.5f}, 2.9f, 3.2f), 1.5f, 3);
    Hut(sculpt, lookout, -10);
    Flagpole(sculpt, lookout + Vec3(2, 0, -0.8f), 3, PirateBlack, PirateRed);
    {
        const Color bone = Color::Hex(0xd9c7a6);
        const auto skull = sculpt.In(island.Claim(0, 6.5f, 4.4f) - Axis::Up * 0.8f, Math::Euler(16, 0, 0));
        Crag(sculpt, {},
             {{3, 0, Shade(bone, 0.8f)},
              {3.1f, 2.9f, Shade(bone, 0.9f)},
              {4.1f, 3.7f, bone},
              {4.2f, 6, bone},
              {3, 7.7f, bone},
              {0, 8.4f}},
             10, 0.02f, 1);
        Archway(sculpt, {0, 0.5f, -3.1f}, {1.9f, 2.6f}, Doorway);
        sculpt.Face({{-0.5f, 3.7f, -4.15f}, {0, 4.7f, -4.15f}, {0.5f, 3.7f, -4.15f}}, Doorway);
        // Runs the body for both halves of the face, so two teeth become four. The glow starts
        // after the dark socket, and the eye reaches about 0.03 further forward than the socket,
        // or it would be hidden.
        sculpt.BothSides([&] {
            for (const float x : {0.4f, 1.2f}) Block(sculpt, {x, 2.5f, -3.6f}, {0.6f, 1, 0.6f}, Shade(bone, 1.1f));
            Ball(sculpt, {1.6f, 5.3f, -3.2f}, 1.15f, Doorway);
            const auto lit = sculpt.Glowing();
            Ball(sculpt, {1.6f, 5.3f, -4.1f}, 0.28f, Flame);
        });
    }
    Pier(sculpt, {-2.6f, Quay, 1.2f}, 180, 5.4f);
    island.Claim(-2.6f, 1, 1.3f);
    House(sculpt, island.Claim(9.8f, -3.8f, 2.4f), 35, {3, 1.7f, 2.2f}, Planks, Color::Hex(0x7a4a34));
    Fire(sculpt, island.Claim(-9, -4.5f, 1.2f), 0.85f);
    TreasureChest(sculpt, island.Claim(2.6f, 1.9f, 1.2f), 10);
    {
        const auto moored = sculpt.At({0.8f, Waterline - 0.1f, -4.6f}, 150, 0.9f);
        // The finished ship is added inside the moored frame, which turns it, shrinks it to 0.9
        // and sets it slightly into the water.
        sculpt.Append(
            BuildShip({{0x4a3526, 0x7a2a22, 0xb08a55, 0xb98f5c, 0xb5523a, 0xf1e9d8, 0x24222a}, "L", 1.3f, 2.8f, 1, 1}));
    }
    const auto goods = [](Sculpt& target, Vec3 foot, float width, int seed) {
        Crate(target, foot, width, float(seed) * 31);
        Cask(target, foot + Vec3(width, 0, -0.2f), width);
    };
    island.Scatter(goods, 5, 0.8f, {0.9f, 2}, 0.9f);
    Greenery(island, 10, 6);
    island.ScatterRocks(9, 1.7f, Shore);
    return sculpt;
}

}

Sculpt BuildIsland(std::string_view name, Vec2 size) {
    // Built once, on the first call. The keys are views of string literals, which last as long as
    // the program.
    static const std::map<std::string_view, Sculpt (*)(Vec2)> themes = {
        {"ada1", TropicalRocks},      {"ada2", PirateFortress}, {"ada3", Volcano},      {"ada4", MangroveRuins},
        {"ada5", LighthouseAndWreck}, {"ada6", CoralLagoon},    {"ada7", JungleTemple}, {"ada8", SmugglersCove},
    };
    // A name that is not in the table makes at() throw std::out_of_range, so a new island needs an
    // entry above.
    return themes.at(name)(size);
}

}
