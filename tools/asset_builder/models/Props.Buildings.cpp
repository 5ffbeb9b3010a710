/*
 * Builds houses, towers, walls and harbour works out of a few simple shapes and adds them to the
 * caller's sculpture. Most functions first open a local frame with At or In and then work in local
 * measures; the frame holds while the returned object lives, so that object has to be kept in a
 * variable. Stairs and Column place their parts from the foot directly. Doors and windows are flat
 * faces from Archway, set slightly in front of the wall so that the two don't lie in one plane.
 */
#include "asset_builder/models/Props.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

using namespace Paint;

namespace {

/// Buildings reach this far into the ground, so that none hovers on a slope.
constexpr float Footing = 0.6f;

}

void Hut(Sculpt& sculpt, Vec3 foot, float yaw) {
    const auto scope = sculpt.At(foot, yaw);
    // An eight-sided wall with corners 1.15 from the axis is about 1.06 away at the middle of a
    // side, so the door at 1.08 just clears it.
    Lathe(sculpt, {}, {{1.15f, -Footing, Planks}, {1.15f, 1.45f}}, 8);
    Archway(sculpt, {0, 0, -1.08f}, {0.66f, 1.05f}, Doorway);
    const Color shaded = Shade(Thatch, 0.86f);
    Crag(sculpt, {}, {{1.6f, 1.3f, shaded}, {1, 1.85f, Timber}, {1.1f, 1.86f, Thatch}, {0.2f, 2.7f, Timber}, {0, 3.1f}},
         10, 0.04f, 2);
}

void House(Sculpt& sculpt, Vec3 foot, float yaw, Vec3 size, Color walls, Color roof) {
    const auto scope = sculpt.At(foot, yaw);
    // Starts below ground and is taller by the same amount, so the walls still end at `size.y`.
    Block(sculpt, {0, -Footing, 0}, size + Axis::Up * Footing, walls);
    const float front = -size.z / 2 - 0.02f;
    Archway(sculpt, {0, 0, front}, {0.6f, 0.62f * size.y}, Doorway);
    {
        // The braces end the glow with the windows; without them the roof would glow too.
        const auto lit = sculpt.Glowing();
        sculpt.BothSides(
            [&] { Archway(sculpt, {0.3f * size.x, 0.28f * size.y, front}, {0.36f, 0.32f * size.y}, Flame); });
    }
    // The quarter turn swaps the axes: the roof's x runs along the depth of the house, with 0.2 to
    // spare at front and back, and its z along the width.
    const auto turned = sculpt.At({0, size.y - 0.05f, 0}, 90);
    Roof(sculpt, {}, {size.z + 0.4f, 0.48f * size.z, size.x / 0.88f}, roof, walls);
}

void Pier(Sculpt& sculpt, Vec3 start, float bearing, float length) {
    const auto scope = sculpt.At(start, bearing);
    // Rounds down: a length of 4 gives 9 planks. At 0.37 deep and 0.42 apart, they leave gaps of
    // 0.05.
    const int planks = int(length / 0.42f);
    for (int i = 0; i < planks; ++i) {
        const auto plank = sculpt.At({0.05f * Jitter(i, 1), -0.1f, 0.42f * float(i)}, 2.5f * Jitter(i, 2));
        Block(sculpt, {}, {1.4f, 0.1f, 0.37f}, Shade(Planks, 0.95f + 0.1f * Jitter(i)));
        // Counted back from the far end, so the last plank has posts whatever the length: with 9
        // planks, those at 8, 4 and 0.
        if ((planks - 1 - i) % 4 == 0)
            sculpt.BothSides([&] { Block(sculpt, {0.7f, -1.1f, 0}, {0.2f, 1.5f, 0.2f}, Shade(Timber, 0.85f)); });
    }
}

void Stairs(Sculpt& sculpt, Vec3 foot, Vec3 size, Color color) {
    // Rounds down, then stretches the treads to fill the run: 1.5 gives three steps of 0.5. A run
    // shorter than 0.4 gives none.
    const int steps = int(size.z / 0.4f);
    const float tread = size.z / float(steps);
    for (int step = 0; step < steps; ++step) {
        // Each step is a block from the ground up. Three steps of a stair 1.2 high are 1.2, 0.8
        // and 0.4 high, going outwards.
        Block(sculpt, foot - Axis::Forward * tread * (float(step) + 0.5f),
              {size.x, size.y * float(steps - step) / float(steps), tread}, Shade(color, step % 2 == 0 ? 1 : 0.93f));
    }
}

void Column(Sculpt& sculpt, Vec3 foot, float height, Color color) {
    Block(sculpt, foot - Axis::Up * Footing, {0.95f, Footing + 0.25f, 0.95f}, Shade(color, 0.88f));
    Lathe(sculpt, foot,
          {{0.38f, 0.25f, Shade(color, 0.94f)}, {0.36f, height / 2, color}, {0.33f, height, color}, {0, height}}, 7);
}

void RoundTower(Sculpt& sculpt, Vec3 foot, float radius, float height, Color stone) {
    constexpr int Sides = 10;
    // Across, one unit is the radius, while heights stay in the units of the caller; vertical
    // details therefore multiply by `radius` themselves. x and z share one scale, so the turned
    // merlons below are not skewed.
    const auto scope = sculpt.In(foot, Quat(), {radius, 1, radius});
    const float corbel = height - 0.3f * radius;
    Crag(sculpt, {},
         {{1.2f, -Footing, Shade(stone, 0.76f)},
          {1.02f, 0.25f * height, Shade(stone, 0.9f)},
          {0.98f, 0.55f * height, stone},
          {0.95f, corbel, Shade(stone, 0.7f)},
          {1.14f, corbel + 0.12f * radius, stone},
          {1.14f, height, Shade(stone, 1.08f)},
          {0.88f, height, Shade(Planks, 0.8f)},
          {0, height}},
         Sides, 0, 11);
    // Eight merlons, 45 degrees apart, on the rim between the floor's edge at 0.88 and the outer
    // face at 1.14.
    for (int i = 0; i < Sides - 2; ++i) {
        const auto merlon = sculpt.At({0, height, 0}, 360 * float(i) / (Sides - 2));
        Block(sculpt, {0, 0, 0.98f}, {0.44f, 0.3f * radius, 0.24f}, Shade(stone, 1.1f));
    }
    Archway(sculpt, {0, 0.45f * height, -1.05f}, {0.24f, 0.2f * height}, Doorway);
}

void ConeRoof(Sculpt& sculpt, Vec3 eaves, float radius, Color color) {
    // The radius scales height as well, so a roof of radius 2 rises 3.2 above its eaves.
    const auto scope = sculpt.At(eaves, 0, radius);
    Lathe(sculpt, {},
          {{1, 0, Shade(color, 0.88f)}, {0.6f, 0.45f, color}, {0.27f, 0.98f, Shade(color, 1.1f)}, {0, 1.6f}}, 10);
}

void Rampart(Sculpt& sculpt, Vec3 from, Vec3 to, float height, float thickness, Color stone) {
    const float length = glm::distance(from, to);
    const auto scope = sculpt.In((from + to) / 2.0f, Math::LookRotation(to - from));
    Block(sculpt, {0, -Footing, 0}, {thickness * 1.15f, Footing + 0.3f * height, length}, Shade(stone, 0.78f));
    Block(sculpt, {}, {thickness, height, length}, Shade(stone, 0.94f));
    const int merlons = std::max(1, int(length / thickness));
    for (int i = 0; i < merlons; ++i) {
        // Centres the merlons in equal shares of the wall: for length 10 and thickness 2 there are
        // five, at -4, -2, 0, 2 and 4.
        const float z = length * ((float(i) + 0.5f) / float(merlons) - 0.5f);
        // They stand flush with the wall's +x face alone, so swapping `from` and `to` moves them
        // to the other side.
        Block(sculpt, {0.34f * thickness, height, z}, Vec3(0.32f, 0.4f, 0.55f) * thickness, Shade(stone, 1.1f));
    }
}

void Archway(Sculpt& sculpt, Vec3 foot, Vec2 size, Color color) {
    const auto scope = sculpt.In(foot, Quat(), {size.x, size.y, 1});
    // The outline goes clockwise as seen from -z. The order decides which way the face looks, so
    // reversing it would turn the opening into the wall.
    sculpt.Face({{-0.5f, 0, 0},
                 {-0.5f, 0.7f, 0},
                 {-0.25f, 0.94f, 0},
                 {0, 1, 0},
                 {0.25f, 0.94f, 0},
                 {0.5f, 0.7f, 0},
                 {0.5f, 0, 0}},
                color);
}

}
