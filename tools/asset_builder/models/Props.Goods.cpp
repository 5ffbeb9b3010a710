/*
 * Builds the smaller goods of deck, quay and beach, such as barrels, a chest, a boat and a cannon.
 * Each function opens a frame at its foot, in several cases scaled so that the numbers are
 * fractions of the size asked for, and adds blocks, lathed profiles and lumps to the caller's
 * sculpture. BuildPearlBarrel alone makes and returns a sculpture of its own. Parts that shine are
 * added last, after Glowing, whose effect lasts to the end of the enclosing block.
 */
#include "asset_builder/models/Props.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

using namespace Paint;

void Crate(Sculpt& sculpt, Vec3 foot, float size, float yaw) {
    const auto scope = sculpt.At(foot, yaw, size);
    Block(sculpt, {}, {1, 0.9f, 1}, Shade(Planks, 1.1f));
    // The bands stand 0.02 proud of the box, and their heights differ by 0.01 so that their tops
    // don't coincide where they cross.
    Block(sculpt, {}, {1.04f, 0.93f, 0.2f}, Timber);
    Block(sculpt, {}, {0.2f, 0.94f, 1.04f}, Timber);
}

void Cask(Sculpt& sculpt, Vec3 foot, float height) {
    const auto scope = sculpt.At(foot, 0, height);
    Lathe(sculpt, {}, {{0.33f, 0, Timber}, {0.44f, 0.45f, Iron}, {0.44f, 0.58f, Timber}, {0.33f, 1, Planks}, {0, 1}},
          6);
}

Sculpt BuildPearlBarrel() {
    constexpr int Staves = 12;
    constexpr float Heights[] = {0, 0.1f, 0.2f, 0.42f, 0.58f, 0.8f, 0.9f, 1};
    constexpr int Rows = std::size(Heights) - 1;
    const auto stave = [&](float u, float v) {
        // Maps evenly spaced rows to uneven heights. Rounding matters, since `v * Rows` may come
        // out just below a whole number.
        const float height = Heights[Math::RoundToInt(v * Rows)];
        return Bearing(-360 * u) * (0.34f + 0.1f * Arch(height)) + Axis::Up * height;
    };
    const auto paint = [](int column, int row) {
        // Rows 1 and 5 are the hoops, from 0.1 to 0.2 and from 0.8 to 0.9; they move if `Heights`
        // changes.
        return row == 1 || row == 5 ? Gold : Shade(Color::Hex(0xb4713a), column % 2 == 0 ? 1.08f : 0.88f);
    };

    Sculpt sculpt;
    {
        // The tilt holds for the whole barrel. The block ends it, and the glow, before the
        // sculpture is returned.
        const auto listing = sculpt.In({}, Math::Euler(0, 0, 16));
        sculpt.Surface(Staves, Rows, stave, paint, Finish::Faceted);
        Lathe(sculpt, {}, {{0.345f, 1, Planks}, {0.28f, 1, Doorway}, {0, 0.95f}}, Staves);
        for (int i = 0; i < 5; ++i)
            Ball(sculpt, Bearing(72 * float(i)) * 0.17f + Axis::Up, 0.115f, Color::Hex(0xeaf4fa));
        // From here on parts glow, so the top pearl does and the ring of five doesn't.
        const auto shining = sculpt.Glowing();
        Ball(sculpt, {0, 1.13f, 0}, 0.14f, Color::Hex(0xfff4fb));
    }
    return sculpt;
}

void Rowboat(Sculpt& sculpt, Vec3 foot, float yaw) {
    // Squeezes the round hull into a boat about 1 wide and 2.3 long, heeled by 6 degrees.
    const auto scope = sculpt.In(foot, Math::Euler(0, yaw, 6), {0.5f, 1, 1.15f});
    Lathe(sculpt, {},
          {{0.65f, 0, Timber}, {1, 0.38f, Plaster}, {0.86f, 0.38f, Timber}, {0.6f, 0.12f, Planks}, {0, 0.12f}}, 10);
    for (const float z : {-0.3f, 0.3f}) Block(sculpt, {0, 0.26f, z}, {1.6f, 0.06f, 0.18f}, Planks);
}

void TreasureChest(Sculpt& sculpt, Vec3 foot, float yaw) {
    const auto scope = sculpt.At(foot, yaw);
    Block(sculpt, {}, {1.1f, 0.55f, 0.7f}, Timber);
    Lump(sculpt, {0, 0.45f, 0}, {0.95f, 0.35f, 0.6f}, Gold, 3);
    Lump(sculpt, {0.5f, -0.05f, -0.65f}, {0.9f, 0.25f, 0.8f}, Gold, 4);
    // The frame sits on the top rear edge of the box, so the lid tilts about its hinge.
    const auto lid = sculpt.In({0, 0.55f, 0.35f}, Math::Euler(25, 0, 0));
    Block(sculpt, {}, {1.1f, 0.65f, 0.16f}, Shade(Timber, 0.8f));
    for (const float x : {-0.36f, 0.36f}) Block(sculpt, {x, 0, 0}, {0.12f, 0.67f, 0.2f}, Gold);
}

void Fire(Sculpt& sculpt, Vec3 foot, float size) {
    const auto scope = sculpt.At(foot, 0, size);
    Lathe(sculpt, {}, {{0.4f, 0, Iron}, {0.55f, 0.25f, Doorway}, {0, 0.2f}}, 6);
    // Has to follow the bowl, which would otherwise glow with the flames.
    const auto lit = sculpt.Glowing();
    Crag(sculpt, {}, {{0.25f, 0.2f, Color::Hex(0xff6a24)}, {0.36f, 0.5f, Flame}, {0, 1.25f}}, 5, 0.2f, 5);
}

void Cannon(Sculpt& sculpt, Vec3 foot, float yaw, float size) {
    const auto scope = sculpt.At(foot, yaw, size);
    Block(sculpt, {0, 0, 0.1f}, {0.5f, 0.26f, 0.65f}, Timber);
    // Knots of radius 0 close both ends. The last one is 0.01 beyond the muzzle, which makes a
    // nearly flat cap facing -z.
    Tube(sculpt,
         {{{0, 0.34f, 0.5f}, 0}, {{0, 0.36f, 0.35f}, 0.2f}, {{0, 0.52f, -0.75f}, 0.13f}, {{0, 0.52f, -0.76f}, 0}}, 6,
         {Iron});
}

void Flagpole(Sculpt& sculpt, Vec3 foot, float height, Color color, Color stripe) {
    const auto scope = sculpt.At(foot, -80);
    // Everything scales with the height: a pole of 5 carries a flag of 3.4 by 2.
    Pole(sculpt, {}, {0, height, 0}, 0.025f * height, Timber);
    Flag(sculpt, {0, height, 0}, Vec2(0.68f, 0.4f) * height, 0.9f, color, stripe);
}

}
