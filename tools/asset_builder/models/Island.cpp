/*
 * Grows an island from a plan of ovals and keeps track of what stands on it. Inland, Bank and
 * Green are signed measures, positive inside the land, the sandbank and the turf; Height and the
 * colours are derived from them. The constructor samples them over a grid and cuts each triangle
 * along their zero lines, which gives clean edges without a fine mesh. Afterwards Claim, Cliff and
 * Scatter add things to the same sculpt and share one list of occupied circles and one running
 * seed, so the order of calls changes the result.
 */
#include "asset_builder/models/Island.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

constexpr float CellSize = 1.1f;
/// How far out from the shore the sand reaches the bottom.
constexpr float ShelfWidth = 3.6f;
constexpr float BeachRise = 0.5f;
constexpr float TurfRise = 0.28f;
constexpr int TriesForEachProp = 60;
constexpr Color Seabed = Color::Hex(0x3fb0a8);

/// Roughly the distance to the rim, positive inside.
float Within(const Oval& oval, Vec2 point) {
    // Exact only along the shorter axis. With radii 4 and 2, a point 2 along the longer axis gives
    // (1 - 0.5) * 2 = 1, though the rim is 2 away.
    return (1 - glm::length((point - oval.center) / oval.radii)) * std::min(oval.radii.x, oval.radii.y);
}

/// The larger of the two, without a crease where they meet.
float SoftMax(float a, float b) {
    constexpr float Reach = 2.2f;
    // Equal inputs are raised by 0.55, and inputs 2.2 or more apart give the plain maximum.
    // Overlapping ovals therefore swell a little where they join.
    const float near = std::max(0.0f, 1 - std::abs(a - b) / Reach);
    return std::max(a, b) + near * near * Reach / 4;
}

// `from` may be the larger: Ease(radius, 0, distance) is 0 at the rim of a hill and 1 at its
// centre.
float Ease(float from, float to, float value) {
    return Math::SmoothStep(0, 1, Math::InverseLerp(from, to, value));
}

}

// The seed is read from the member, since the parameter has been moved from; `plan` must therefore
// be declared before `nextSeed`.
Island::Island(LandPlan landPlan) : plan(std::move(landPlan)), nextSeed(plan.seed * 1000) {
    // Rounded up so that the grid covers the whole bank: a size of 49 gives 23 columns either side
    // of the middle. AddGround trims what sticks out.
    const int columns = Math::CeilToInt(plan.size.x / 2 / CellSize);
    const int rows = Math::CeilToInt(plan.size.y / 2 / CellSize);
    const auto at = [this](int column, int row) { return SampleAt(Vec2(column, row) * CellSize); };
    for (int row = -rows; row < rows; ++row) {
        for (int column = -columns; column < columns; ++column) {
            const Sample southWest = at(column, row), northEast = at(column + 1, row + 1);
            AddGround({southWest, at(column, row + 1), northEast});
            AddGround({southWest, northEast, at(column + 1, row)});
        }
    }
}

float Island::Inland(Vec2 point) const {
    float inland = -100;
    for (const Oval& oval : plan.land) inland = SoftMax(inland, Within(oval, point));
    // Negating both ways turns the soft maximum into a soft minimum, which carves the bay out.
    // Land has to be joined first, or later ovals would fill the bays again.
    for (const Oval& oval : plan.bays) inland = -SoftMax(-inland, Within(oval, point));
    return inland + 0.7f * Ripple(point / 6.5f, plan.seed) + 0.2f * Ripple(point / 2.9f, plan.seed + 1);
}

float Island::Bank(Vec2 point) const {
    return Within({{}, plan.size / 2.0f}, point);
}

float Island::Green(Vec2 point) const {
    // Turf begins a beach's width inland, with a wavering edge, and clearings then cut holes in
    // it.
    float green = Inland(point) - plan.beachWidth * (1 + 0.3f * Ripple(point / 5.0f, plan.seed + 2));
    for (const Oval& oval : plan.clearings) green = std::min(green, -Within(oval, point));
    return green + 0.3f * Ripple(point / 2.1f, plan.seed + 3);
}

float Island::Height(Vec2 point) const {
    const float inland = Inland(point);
    if (inland < 0) {
        const float shelf = Math::Clamp01(1 + inland / ShelfWidth);
        // Falls from the waterline at the shore to 0 at ShelfWidth out, steeper at first: halfway,
        // the shelf is 0.5 and the height 0.5 * 0.75 of the waterline. The last factor brings it
        // to 0 at the bank's edge.
        return Waterline * shelf * Math::Lerp(shelf, 1, 0.5f) * Ease(0, 1.5f, Bank(point));
    }

    // Starts at the waterline to meet the underwater part, then levels off: 1.3 inland the beach
    // has gained about 0.32 of its 0.5.
    float height = Waterline + BeachRise * (1 - std::exp(-inland / 1.3f)) + TurfRise * Ease(-0.4f, 0.8f, Green(point));
    for (const Hill& hill : plan.hills)
        height += hill.height * Ease(hill.radius, 0, glm::distance(point, hill.center)) * Ease(1, 5, inland);
    return height;
}

Island::Sample Island::SampleAt(Vec2 point) const {
    constexpr float Step = CellSize / 2;
    const float east = Height(point + Vec2(Step, 0)) - Height(point - Vec2(Step, 0));
    const float north = Height(point + Vec2(0, Step)) - Height(point - Vec2(0, Step));
    // The slope is taken from Height half a cell to each side, so triangles that share a point
    // also share its normal and the ground shades smoothly.
    return {
        {point.x, Height(point), point.y}, glm::normalize(Vec3(-east, 2 * Step, -north)), Bank(point), Green(point)};
}

Color Island::SandColor(Vec3 position) const {
    const Color dry =
        Shade(Color::Hex(plan.soil.sand), 1 + 0.03f * Ripple(Vec2(position.x, position.z) / 2.0f, plan.seed));
    const Color wet = dry * Color{0.88f, 0.85f, 0.76f, 1};
    // Both branches give wet sand at the waterline, so no seam shows there.
    if (position.y < Waterline) return Math::Lerp(Seabed, wet, Ease(-0.2f, 0.9f * Waterline, position.y));
    return Math::Lerp(wet, dry, Ease(Waterline + 0.05f, Waterline + 0.3f, position.y));
}

Color Island::GreenColor(const Sample& sample) const {
    const Vec2 point(sample.position.x, sample.position.z);
    const float light =
        0.55f + 0.5f * Ripple(point / 4.3f, plan.seed + 4) + 0.25f * Ripple(point / 1.7f, plan.seed + 5);
    return Math::Lerp(Color::Hex(plan.soil.darkGreen), Color::Hex(plan.soil.lightGreen),
                      light * Ease(-0.2f, 1, sample.green));
}

std::vector<Island::Sample> Island::Cut(const std::vector<Sample>& polygon, float Sample::* measure, float side) {
    std::vector<Sample> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Sample& a = polygon[i];
        const Sample& b = polygon[(i + 1) % polygon.size()];
        if (a.*measure * side >= 0) kept.push_back(a);
        // A corner exactly on the line is kept above and adds no crossing, which avoids
        // duplicates. Otherwise measures of 0.3 and -0.1 put the new corner at 0.75 of the edge.
        if (a.*measure * b.*measure >= 0) continue;
        const float t = a.*measure / (a.*measure - b.*measure);
        kept.push_back({Math::Lerp(a.position, b.position, t), Math::Lerp(a.normal, b.normal, t),
                        Math::Lerp(a.bank, b.bank, t), Math::Lerp(a.green, b.green, t)});
    }
    return kept;
}

void Island::AddGround(const std::vector<Sample>& triangle) {
    const std::vector<Sample> onBank = Cut(triangle, &Sample::bank, 1);
    // Sand and turf are cut along the same line and meet without a gap, each in its own colour. An
    // empty piece draws nothing.
    for (const bool green : {false, true}) {
        const std::vector<Sample> piece = Cut(onBank, &Sample::green, green ? 1 : -1);
        const auto corner = [&](const Sample& sample) {
            return Corner{sample.position, sample.normal, green ? GreenColor(sample) : SandColor(sample.position)};
        };
        for (size_t i = 2; i < piece.size(); ++i)
            sculpt.Triangle(corner(piece[0]), corner(piece[i - 1]), corner(piece[i]));
    }
}

// Marks the circle as taken without checking whether it was free, and returns the ground at its
// centre.
Vec3 Island::Claim(float x, float z, float radius) {
    claimed.emplace_back(x, z, radius);
    return {x, Height({x, z}), z};
}

Vec3 Island::Cliff(Vec2 center, float radius, float height, bool greenTop) {
    const Color rock = Color::Hex(plan.soil.rock);
    const Color rim = greenTop ? Color::Hex(plan.soil.darkGreen) : Shade(rock, 1.05f);
    const Color top = greenTop ? Math::Lerp(rim, Color::Hex(plan.soil.lightGreen), 0.7f) : Shade(rock, 1.14f);
    const float summit = Waterline + height;
    // The foot is sunk 1.3 below the ground at the centre, so that lower ground near the rim does
    // not expose it.
    const float foot = std::max(0.5f, Claim(center.x, center.y, radius * 1.05f).y - 1.3f);
    const auto level = [&](float share) { return Math::Lerp(foot, summit - 0.5f, share); };
    const std::vector<Ring> rings = {
        {1.1f * radius, foot, Shade(rock, 0.78f)},
        {0.98f * radius, level(0.42f), Shade(rock, 1.05f)},
        {0.9f * radius, level(0.5f), Shade(rock, 0.94f)},
        {0.82f * radius, level(1), rim},
        {0.85f * radius, summit - 0.4f, rim},
        {0.68f * radius, summit - 0.08f, top},
        {0, summit},
    };
    // The ring heights are absolute, hence the 0 here.
    Crag(sculpt, {center.x, 0, center.y}, rings, 7 + int(radius), std::min(0.2f, 0.8f / radius), nextSeed += 3);
    for (int i = 0; i < int(radius * 1.5f); ++i) {
        const int seed = ++nextSeed;
        // The front stays clear for stairs and streams.
        const Vec3 out = Bearing(150 * Jitter(seed)) * radius;
        const float width = std::min(radius, 3.6f) * (0.62f + 0.15f * Jitter(seed, 1));
        Lump(sculpt, Vec3(center.x, foot, center.y) + out,
             {width, (summit - foot) * (0.6f + 0.2f * Jitter(seed, 2)), width}, rock, seed);
        // The tufts take the lump's place mirrored in x but not in z, so they keep the front clear
        // too.
        if (greenTop)
            Lump(sculpt, Vec3(center.x, summit - 0.75f, center.y) - out * Vec3(0.78f, 0, -0.78f), {1.3f, 0.95f, 1.3f},
                 rim, seed);
    }
    // Just under the flat top, which is 0.08 below the summit at its edge, so what stands here
    // shows no gap.
    return {center.x, summit - 0.1f, center.y};
}

void Island::Scatter(const Prop& prop, int count, float size, Vec2 inland, float room) {
    // The tries are a shared budget: 12 props get 720 in all. When it runs out, fewer props are
    // placed and nothing reports it.
    for (int tries = count * TriesForEachProp; count > 0 && tries > 0; --tries) {
        const int seed = ++nextSeed;
        const Vec2 point = Vec2(Jitter(seed, 1), Jitter(seed, 2)) * plan.size / 2.0f;
        // A claim packs x, z and radius into a Vec3, so its `z` is the radius.
        const auto crowds = [&](Vec3 other) { return glm::distance(point, Vec2(other)) < other.z + room; };
        const float depth = Inland(point);
        // Ships may sail over the bank's outer edge.
        if (depth < inland.x || depth > inland.y || Bank(point) < 3.1f || std::ranges::any_of(claimed, crowds))
            continue;

        // Claiming at once keeps the next props clear of this one.
        prop(sculpt, Claim(point.x, point.y, room), size * (1 + 0.24f * Jitter(seed, 3)), seed);
        --count;
    }
}

void Island::ScatterRocks(int count, float size, Vec2 inland) {
    const Color rock = Color::Hex(plan.soil.rock);
    const auto boulders = [rock](Sculpt& target, Vec3 foot, float width, int seed) {
        Lump(target, foot - Axis::Up * 0.2f, Vec3(1, 0.95f, 0.85f) * width, rock, seed);
        // A second, smaller boulder leans on the first in a direction taken from the seed; both
        // are sunk by 0.2.
        Lump(target, foot + Bearing(float(seed) * 77) * width * 0.6f - Axis::Up * 0.2f, Vec3(0.55f * width), rock,
             seed + 1);
    };
    Scatter(boulders, count, size, inland, size * 0.5f);
}

}
