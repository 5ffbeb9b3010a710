/*
 * Shapes a ship's hull from one formula: Side gives the point of the starboard side at a place
 * along the ship and a level, and decks, walls, windows and guns are all placed by it. The
 * constructor turns the plan into a list of storeys, the hull first and the castles after it.
 * Build then walks that list, adding planking, deck and end walls for each storey, and finally the
 * guns. RailLevel reads the same list, so whatever is set on the highest deck follows the castles.
 */
#include "asset_builder/models/Hull.h"

#include "asset_builder/models/Shapes.h"

namespace Galeborne::Models {

namespace {

constexpr float Length = 4.0f;
constexpr float WidestAt = 0.48f;
constexpr float SternWidth = 0.7f;
constexpr float StoreyHeight = 0.27f;
constexpr float BulwarkHeight = 0.1f;
constexpr float RailWidth = 0.065f;
constexpr int DeckPlanks = 7;
// One entry for each stern deck, so a plan may have at most three. Each storey is shorter than the
// one below, which leaves a step of open deck.
constexpr float SternStoreyEnds[] = {0.29f, 0.17f, 0.095f};
constexpr float ForecastleStart = 0.8f;

constexpr Color GunMetal = Color::Hex(0x2b2d31);
constexpr Color Opening = Color::Hex(0x130e0b);

/// Half the width at `t`, as a fraction of the widest.
float Outline(float t) {
    // Arch is fed 0 to 0.5 here, so the width grows from the stern's 0.7 to its widest.
    if (t < WidestAt) return Math::Lerp(SternWidth, 1, Arch(t / WidestAt / 2));
    // Falls from 1 at the widest place to 0 at the bow; at t = 0.74, halfway, it is about 0.87.
    // The max keeps rounding at the bow from raising a negative number to a fraction.
    return std::pow(std::max(0.0f, 1 - std::pow((t - WidestAt) / (1 - WidestAt), 2.6f)), 0.8f);
}

std::vector<Color> HullStrakes(const ShipPlan& plan) {
    const Color wood = Color::Hex(plan.livery.hull);
    const Color band = Color::Hex(plan.livery.band);
    const Color wale = Shade(wood, 0.62f);
    // Listed from the waterline up, in equal heights. The paired bands frame the gun ports: here
    // strakes 4 and 5 of seven centre on level 0.714, and below 2-3 and 5-6 of eight centre on
    // 0.375 and 0.75. Changing the count or order means changing the levels in BuildGuns.
    if (plan.gunDecks == 1) return {wale, Shade(wood, 0.9f), Shade(wood, 1.1f), wale, band, band, Shade(wood, 1.1f)};
    return {wale, wood, band, band, Shade(wood, 0.85f), band, band, Shade(wood, 1.1f)};
}

}

// Keeps a reference to the plan, which must outlive the hull.
Hull::Hull(const ShipPlan& plan) : plan(plan), freeboard(plan.gunDecks == 1 ? 0.62f : 0.8f) {
    // A storey's height as a level: 0.27 / 0.62 is about 0.44 with one gun deck, and 0.27 / 0.8
    // about 0.34 with more.
    const float rise = StoreyHeight / freeboard;
    const Color band = Color::Hex(plan.livery.band);
    const Color trim = Color::Hex(plan.ornament >= 2 ? plan.livery.trim : plan.livery.hull);
    const std::vector<Color> castle = {trim, band, band, Shade(band, 0.85f)};

    storeys.push_back({0, 1, 0, 1, HullStrakes(plan)});
    if (plan.sternDecks >= 2) storeys.push_back({ForecastleStart, 1, 1, 1 + rise * 0.6f, {trim, band}});
    for (int deck = 0; deck < plan.sternDecks; ++deck)
        storeys.push_back({0, SternStoreyEnds[deck], 1 + rise * float(deck), 1 + rise * float(deck + 1), castle});
}

Vec3 Hull::Side(float t, float level) const {
    // The deck line dips lowest at t = 0.46 and climbs to about 0.22 at the stern and 0.30 at the
    // bow. It is scaled by level up to the rail, so the waterline stays flat and the castles rise
    // no further.
    const float sheer = 0.26f * std::pow(2 * t - 0.92f, 2.0f);
    // The sides swell above the water and lean in again, which shows them to a camera overhead.
    const float swell = level < 0.36f ? Math::Lerp(0.88f, 1, Arch(level / 0.72f)) : 1 - 0.17f * (level - 0.36f);
    // Both terms vanish at level 1. At the waterline the bow is drawn back by 0.42 and the stern
    // forward by 0.13; above the rail both lean outwards.
    const float rake = 0.42f * std::pow(t, 5.0f) * (std::sqrt(std::max(level, 0.0f)) - 1) -
                       0.13f * std::pow(1 - t, 4.0f) * (level - 1);
    return {plan.beam / 2 * Outline(t) * swell, level * freeboard + sheer * std::min(level, 1.0f),
            (t - 0.5f) * Length + rake};
}

float Hull::RailLevel(float t) const {
    float level = 0;
    for (const Storey& storey : storeys)
        if (t >= storey.aft && t <= storey.fore) level = std::max(level, storey.top);
    return level;
}

Vec3 Hull::Deck(float t, float across) const {
    return OnDeck(t, RailLevel(t), across);
}

Vec3 Hull::OnDeck(float t, float level, float across) const {
    const Vec3 rail = Side(t, level);
    // The deck lies inside the rail and below it. Near the bow the side is narrower than the rail,
    // and the max stops the deck from crossing the middle.
    return {std::max(0.0f, rail.x - RailWidth) * across, rail.y - BulwarkHeight, rail.z};
}

void Hull::Build(Sculpt& sculpt) const {
    for (const Storey& storey : storeys) {
        BuildStorey(sculpt, storey);
        BuildEndWall(sculpt, storey, storey.aft, -1);
        // Storeys that reach the bow close to a point there and need no front wall. Only stern
        // storeys get past this line, so only they have windows.
        if (storey.fore == 1) continue;
        BuildEndWall(sculpt, storey, storey.fore, 1);
        BuildWindows(sculpt, storey);
    }
    sculpt.BothSides([&] { BuildGuns(sculpt); });
}

void Hull::BuildStorey(Sculpt& sculpt, const Storey& storey) const {
    // The forecastle has 4 stations and the hull 12; the stern storeys have 3, 2 and 1.
    const int stations = storey.fore == 1 && storey.aft > 0 ? 4 : std::max(1, int((storey.fore - storey.aft) * 12));
    // The stations crowd towards the bow, where the sides curve most.
    const auto along = [&](float u) {
        return Math::Lerp(storey.aft, storey.fore, storey.fore == 1 ? 1 - std::pow(1 - u, 1.45f) : u);
    };
    const auto side = [&](float u, float v) { return Side(along(u), Math::Lerp(storey.bottom, storey.top, v)); };
    const auto plank = [&](int station, int strake) {
        // Halving the sum gives two neighbouring stations one shade and shifts the joints by one
        // station on alternate strakes.
        return Shade(storey.strakes[strake], 1 + 0.05f * Jitter((station + strake) / 2, strake));
    };
    // Two rows sample this at v = 0, 0.5 and 1: the outer edge of the rail, its inner edge at the
    // same height, and the deck. The first row is thus the rail's top and the second the inside of
    // the bulwark.
    const auto bulwark = [&](float u, float v) {
        const Vec3 foot = OnDeck(along(u), storey.top, 1);
        if (v < 0.25f) return Side(along(u), storey.top);
        return v < 0.75f ? foot + Axis::Up * BulwarkHeight : foot;
    };
    const Color rail[] = {Color::Hex(plan.livery.trim), Shade(Color::Hex(plan.livery.hull), 0.8f)};
    sculpt.BothSides([&] {
        sculpt.Surface(stations, int(storey.strakes.size()), side, plank, Finish::Smooth);
        sculpt.Surface(stations, 2, bulwark, [&](int, int row) { return rail[row]; }, Finish::Faceted);
    });

    const Color deck = Shade(Color::Hex(plan.livery.deck), storey.bottom == 0 ? 1 : 0.92f);
    sculpt.Surface(
        DeckPlanks, stations, [&](float u, float v) { return OnDeck(along(v), storey.top, 2 * u - 1); },
        [&](int column, int row) {
            return Shade(deck, (column % 2 == 0 ? 0.91f : 1.02f) + 0.035f * Jitter(column, (row + column) / 3));
        },
        Finish::Smooth);
}

void Hull::BuildEndWall(Sculpt& sculpt, const Storey& storey, float t, float outwards) const {
    // An inner wall reaches down to the deck that it stands on.
    const float bottom = t == 0 ? storey.bottom : storey.bottom - BulwarkHeight / freeboard;
    const auto wall = [&](float u, float v) {
        // `outwards` reverses the order across the ship, so that the wall faces aft for -1 and
        // forward for 1.
        return Side(t, Math::Lerp(bottom, storey.top, v)) * Vec3((1 - 2 * u) * outwards, 1, 1);
    };
    sculpt.Surface(
        1, int(storey.strakes.size()), wall, [&](int, int row) { return storey.strakes[row]; }, Finish::Faceted);

    const Vec3 rail = Side(t, storey.top);
    // The extra 0.005 lifts the beam's top out of the plane of the rail.
    Block(sculpt, {0, rail.y - BulwarkHeight, rail.z - outwards * RailWidth * 0.45f},
          {2 * rail.x - RailWidth, BulwarkHeight + 0.005f, RailWidth}, Color::Hex(plan.livery.trim));
}

void Hull::BuildWindows(Sculpt& sculpt, const Storey& storey) const {
    const float low = Math::Lerp(storey.bottom, storey.top, 0.1f);
    const float high = Math::Lerp(storey.bottom, storey.top, 0.6f);
    const Color lamp = Color::Hex(plan.livery.lamp);
    const auto onEnd = [&](float t, float across, float level, float standOff) {
        return Side(t, level) * Vec3(across, 1, 1) + Axis::Forward * standOff;
    };

    const float sill = storey.bottom - BulwarkHeight / freeboard;
    // The doorway starts at the deck below and not at the storey's own bottom. It must be drawn
    // before the glow begins.
    sculpt.Face({onEnd(storey.fore, 0.16f, sill, 0.012f), onEnd(storey.fore, 0.16f, high, 0.012f),
                 onEnd(storey.fore, -0.16f, high, 0.012f), onEnd(storey.fore, -0.16f, sill, 0.012f)},
                Opening);

    const auto lit = sculpt.Glowing();
    sculpt.BothSides([&] {
        for (const float left : {0.06f, 0.48f}) {
            const float right = left + 0.3f;
            sculpt.Face({onEnd(0, left, low, -0.012f), onEnd(0, left, high, -0.012f), onEnd(0, right, high, -0.012f),
                         onEnd(0, right, low, -0.012f)},
                        lamp);
        }
        // Storeys ending at 0.29, 0.17 and 0.095 get 4, 2 and 1 windows on each side.
        for (float t = 0.04f; t < storey.fore - 0.03f; t += 0.062f)
            Panel(sculpt, t, Math::Lerp(storey.bottom, storey.top, 0.55f), {0.05f, 0.05f}, 0.014f, lamp);
    });
}

void Hull::BuildGuns(Sculpt& sculpt) const {
    const std::vector<float> levels = plan.gunDecks == 1 ? std::vector{0.71f} : std::vector{0.375f, 0.75f};
    // At least two guns are needed, as the spacing divides by count - 1. Cargo ships carry 3 a
    // side on each deck, others 4, or 5 once there is ornament.
    const int count = plan.extra == Extra::Cargo ? 3 : 4 + std::min(plan.ornament, 1);
    for (size_t deck = 0; deck < levels.size(); ++deck) {
        for (int gun = 0; gun < count; ++gun) {
            // The upper row is shifted forward by 0.045, so its ports do not sit straight above
            // the lower ones.
            const float t = 0.2f + 0.045f * float(deck) + 0.54f * float(gun) / float(count - 1);
            const Vec3 port = Side(t, levels[deck]);
            Panel(sculpt, t, levels[deck], {0.1f, 0.092f}, 0.012f, Color::Hex(plan.livery.trim));
            // Smaller than the frame and 0.008 further out, so the frame shows as a border.
            Panel(sculpt, t, levels[deck], {0.072f, 0.066f}, 0.02f, Opening);
            Tube(sculpt, {{port, 0.052f}, {port + Vec3(0.17f, 0.02f, 0), 0.04f}}, 4, {GunMetal});
        }
    }
}

void Hull::Panel(Sculpt& sculpt, float t, float level, Vec2 halfSize, float standOff, Color color) const {
    const auto corner = [&](float ahead, float up) {
        // Sizes are in model units and are converted to `t` and level: half a width of 0.1 is
        // 0.025 of the length. Only starboard is drawn; callers mirror it.
        return Side(t + ahead * halfSize.x / Length, level + up * halfSize.y / freeboard) + Axis::Right * standOff;
    };
    sculpt.Face({corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)}, color);
}

}
