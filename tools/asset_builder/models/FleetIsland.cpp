/*
 * Builds the fleet island in world units, then shrinks it into model units and bakes a grid of
 * distances to its shore. The Island constructor lays the ground; defences, citadel and harbour
 * are then added to the same sculpt, and each claims the ground it stands on. Plants and rocks
 * come last, because scattering avoids only what has been claimed before it. The standing tower is
 * a separate model with its origin at its foot, while the stump it leaves behind belongs to the
 * island. The shore grid depends on the land's outline alone, not on anything built there.
 */
#include "asset_builder/models/Island.h"

#include "asset_builder/models/Props.h"
#include "asset_builder/models/Shapes.h"
#include "world/rules/FleetIslandLayout.h"

namespace Galeborne::Models {

using namespace Paint;
using Layout = World::FleetIslandLayout;

namespace {

/// The island is laid out like the others, in world units with its sandbank at 0; this much of it lies below the
/// origin of its model.
constexpr float Draught = 0.6f;
constexpr Color Masonry = Color::Hex(0xd8cfb8);
constexpr Color Slate = Color::Hex(0x35639c);

/// Pairs of towers that a wall joins. The harbour mouth stays open.
constexpr std::pair<int, int> Walls[] = {{0, 1}, {1, 11}, {11, 2}, {2, 3}, {3, 4}, {4, 5},
                                         {5, 6}, {6, 7},  {7, 8},  {8, 9}, {9, 10}};

LandPlan Horseshoe() {
    // The bay spans z from -14.8 to -3.2 and the main oval ends at z = -11.5, so the bay breaks
    // through its southern rim. The last two land ovals stand on either side of that gap and
    // narrow the mouth.
    return {.size = {49, 49},
            .land = {{{0, 3.5f}, {19.2f, 15}},
                     {{-14, -5}, {5.6f, 7}},
                     {{14, -5}, {5.6f, 7}},
                     {{-9.8f, -13.2f}, {4.2f, 5.4f}},
                     {{10.2f, -13.2f}, {4.2f, 5.4f}}},
            .bays = {{{0, -9}, {7, 5.8f}}},
            .clearings = {{{0, -0.5f}, {2.2f, 4}}},
            .beachWidth = 1.7f,
            .seed = 9};
}

Vec3 SiteOnGround(int index) {
    // Sites are stored in model units. Their own height is dropped: each tower and wall stands at
    // one fixed level, whatever the ground does beneath it.
    const Vec3 site = Layout::Sites[index] * Layout::Scale;
    return {site.x, Island::Waterline + 0.45f, site.z};
}

void AddDefences(Island& island) {
    for (int index = 0; index < Layout::TowerCount; ++index) {
        // What is left standing when the tower has fallen.
        const Vec3 site = SiteOnGround(index);
        island.Claim(site.x, site.z, 2);
        // The rings start 1.2 below the site, so uneven ground leaves no gap under the stump. The
        // last one closes the middle at 0.4, lower than the 0.55 rim, which leaves a shallow
        // hollow.
        Crag(island.sculpt, site,
             {{1.95f, -1.2f, Shade(Stone, 0.75f)}, {1.75f, 0.5f, Stone}, {1.2f, 0.55f, Iron}, {0, 0.4f}}, 10, 0.03f,
             index);
    }
    // The chain runs 0, 1, 11, 2 and so on up to 10: tower 11 stands between 1 and 2, and the open
    // mouth lies between 10 and 0.
    for (const auto& [first, second] : Walls) {
        const Vec3 from = SiteOnGround(first), to = SiteOnGround(second);
        // Walls stop 1.2 short of the tower centres, which is still inside the stump's radius of
        // 1.75, so their ends are buried in it.
        const Vec3 inset = glm::normalize(to - from) * 1.2f;
        Rampart(island.sculpt, from + inset, to - inset, 1.6f, 0.95f, Masonry);
        // Four circles stand in for the wall's length. On a wall 8 long they lie at 2, 3.36, 4.64
        // and 6, close enough to overlap, and the towers' own claims cover the ends.
        for (const float t : {0.25f, 0.42f, 0.58f, 0.75f})
            island.Claim(Math::Lerp(from.x, to.x, t), Math::Lerp(from.z, to.z, t), 1);
    }
}

void AddCitadel(Island& island) {
    Sculpt& sculpt = island.sculpt;
    // From here to the end of the function, positions are relative to the top of the cliff, which
    // is why the landing and stairs further down have negative heights.
    const auto scope = sculpt.At(island.Cliff({0, 7}, 6.4f, 2.3f));
    House(sculpt, {0, 0, -0.8f}, 0, {5.4f, 2.9f, 3.2f}, Masonry, Slate);
    RoundTower(sculpt, {0, 0, 1.8f}, 1.6f, 6, Masonry);
    ConeRoof(sculpt, {0, 6.4f, 1.8f}, 1.95f, Slate);
    Flagpole(sculpt, {0, 9.2f, 1.8f}, 2.2f, Gold, Slate);
    sculpt.BothSides([&] {
        RoundTower(sculpt, {3.2f, 0, -1.8f}, 0.9f, 3.6f, Masonry);
        ConeRoof(sculpt, {3.2f, 3.85f, -1.8f}, 1.2f, Slate);
    });
    Block(sculpt, {0, -1, -3.8f}, {2.4f, 1.15f, 3}, Masonry);
    Stairs(sculpt, {0, -1.7f, -5.3f}, {2.4f, 1.85f, 2.8f}, Masonry);
}

void AddHarbour(Island& island) {
    Sculpt& sculpt = island.sculpt;
    // Claimed only to keep plants and rocks off the open ground behind the bay; the returned point
    // is not needed.
    island.Claim(0, -1, 2.4f);
    for (const float side : {-1.0f, 1.0f}) {
        Pier(sculpt, {side * 2.6f, Island::Waterline + 0.6f, -2.2f}, 180, 2.2f);
        // Each house takes its height from its own claim, as the ground is not the same on both
        // sides.
        House(sculpt, island.Claim(side * 6.6f, -0.6f, 2), side * 18, {2.8f, 1.7f, 2.1f}, Plaster, Tiles);
        House(sculpt, island.Claim(side * 10.6f, -3.4f, 1.9f), side * 45, {2.4f, 1.5f, 2}, side > 0 ? Planks : Plaster,
              Tiles);
        House(sculpt, island.Claim(side * 10.2f, 3, 1.9f), side * 10, {2.5f, 2.1f, 2}, Plaster,
              side > 0 ? Tiles : Slate);
        Crate(sculpt, island.Claim(side * 4, -2.2f, 0.6f), 0.7f, side * 20);
    }
    Rowboat(sculpt, {0.4f, Island::Waterline + 0.1f, -3}, 60);
}

Sculpt BuildTower() {
    constexpr float Floor = 4.3f;
    Sculpt tower;
    RoundTower(tower, {}, 1.3f, Floor, Masonry);
    // A painted band from 3.25 to 3.65, set 0.03 outside the tower's radius so that it does not
    // sink into the wall.
    Lathe(tower, {}, {{1.33f, Floor - 1.05f, Tiles}, {1.32f, Floor - 0.65f}}, 10);
    Lathe(tower, {}, {{0.5f, Floor, Iron}, {0.5f, Floor + 0.2f, Gold}, {0, Floor + 0.2f}}, 8);
    Cannon(tower, {0, Floor + 0.1f, 0}, 0, 1.5f);
    Flagpole(tower, {-0.9f, Floor, 0.6f}, 1.7f, Tiles, Gold);
    return tower;
}

Sculpt InModelUnits(const Sculpt& inWorldUnits, float lift) {
    Sculpt scaled;
    {
        // The shift is applied in model units, so a lift given in world units is divided by the
        // scale too. The surrounding block ends the scope before `scaled` is returned.
        const auto scope = scaled.At({0, lift / Layout::Scale, 0}, 0, 1 / Layout::Scale);
        scaled.Append(inWorldUnits);
    }
    return scaled;
}

/// The points, in model units, at which the shore crosses the lines of a fine grid.
std::vector<Vec2> TraceShore(const Island& island) {
    constexpr int Lines = 2 * Layout::GridSize;
    constexpr float Step = Layout::WorldGridSpan / Lines;
    std::vector<Vec2> shore;
    for (int row = 0; row < Lines; ++row) {
        for (int column = 0; column < Lines; ++column) {
            const Vec2 point = Vec2(column, row) * Step - Layout::WorldGridSpan / 2;
            const float here = island.Inland(point);
            // Points further than about 1 from the shore are skipped before their neighbours are
            // sampled. This holds only while Inland changes by less than 1 over one step.
            if (std::abs(here) > 1) continue;
            // Looking only ahead in x and z tests each grid edge once.
            for (const Vec2& step : {Vec2(Step, 0), Vec2(0, Step)}) {
                const float there = island.Inland(point + step);
                // Interpolates to where Inland reaches zero: 0.3 here and -0.1 there puts the
                // crossing at 0.75 of the step. The signs differ, so the divisor cannot be zero.
                if ((here < 0) != (there < 0)) shore.push_back((point + step * here / (here - there)) / Layout::Scale);
            }
        }
    }
    return shore;
}

std::vector<float> BakeShoreline(const Island& island) {
    const std::vector<Vec2> shore = TraceShore(island);
    std::vector<float> field;
    for (int row = 0; row < Layout::GridSize; ++row) {
        for (int column = 0; column < Layout::GridSize; ++column) {
            // Samples sit at cell centres: in a grid of 4, column 0 would lie at -0.375 of the
            // span.
            const Vec2 point = ((Vec2(column, row) + 0.5f) / float(Layout::GridSize) - 0.5f) * Layout::GridSpan;
            float nearest = Math::Infinity;
            for (const Vec2& edge : shore) nearest = std::min(nearest, Math::SquaredLength(edge - point));
            // Negative on land, positive on water, stored row by row. Distances run to the traced
            // points and not to lines between them, hence the finer grid there. With no shore at
            // all the values would be infinite.
            field.push_back(island.Inland(point * Layout::Scale) > 0 ? -std::sqrt(nearest) : std::sqrt(nearest));
        }
    }
    return field;
}

}

FleetIslandModel BuildFleetIsland() {
    Island island(Horseshoe());
    AddDefences(island);
    AddCitadel(island);
    AddHarbour(island);
    // The upper limit of 99 is beyond reach, so only the distance from the shore counts for
    // plants; the rocks further down keep to a narrow strip beside the water.
    island.Scatter(BroadleafTree, 4, 3, {4.5f, 99}, 1);
    island.Scatter(Palm, 12, 3.2f, {1, 99}, 0.8f);
    island.Scatter(Shrub, 12, 1, {2.2f, 99}, 0.5f);
    island.ScatterRocks(12, 1.3f, {0.1f, 0.8f});

    return {InModelUnits(island.sculpt, -Draught), InModelUnits(BuildTower(), 0), BakeShoreline(island)};
}

}
