/*
 * Puts masts, sails, ropes and flags on a hull according to the ship's plan. BuildRig makes a
 * Rigger for one call of Build, which pairs the masts, listed from the bow aft, with the
 * characters of `plan.rig` and finishes with the headsail. RaiseMast opens a frame on the deck and
 * the character picks a sail maker. Each sail maker describes its cloth as a function of u across
 * and v upwards, which SetCloth turns into a surface with stripes, tears and emblem. Those called
 * by RaiseMast rely on its frame, while SetHeadsail works in the ship's own.
 */
#include "asset_builder/models/Hull.h"
#include "asset_builder/models/Shapes.h"

#include <utility>

namespace Galeborne::Models {

namespace {

/// Degrees. Every sail stands at its own angle to the keel, so that the camera never sees them all edge on.
constexpr float ForemostBrace = -12;
// For masts at 0.2 of the ship's length or further aft. Between this and the foremost angle the
// brace follows the mast's place: at 0.5 it is -28 degrees.
constexpr float AftmostBrace = -44;
constexpr float BoomSwing = 18;
/// Between the deck and the lowest sail.
constexpr float Headroom = 0.5f;

constexpr Color Rope = Color::Hex(0x3a2c20);

// `place` runs along the hull, up to 1 at the stem.
struct Mast {
    float place;
    /// As a fraction of the tallest.
    float size;
};

// The plan must name one to four masts, as the count is used as an index without a check. The
// order, bow first, has to match the characters of `plan.rig`.
const std::vector<Mast>& MastsOf(const ShipPlan& plan) {
    static const std::vector<Mast> byCount[] = {
        {{0.56f, 1.06f}},
        {{0.71f, 0.88f}, {0.39f, 1}},
        {{0.77f, 0.85f}, {0.49f, 1}, {0.22f, 0.82f}},
        {{0.82f, 0.78f}, {0.58f, 1}, {0.35f, 0.88f}, {0.2f, 0.7f}},
    };
    return byCount[plan.rig.size() - 1];
}

/// Rigs one ship. Each sail is made in its mast's own frame: the origin on the deck, z towards the bow.
class Rigger {
public:
    Rigger(Sculpt& sculpt, const ShipPlan& plan, const Hull& hull)
        : sculpt(sculpt),
          plan(plan),
          hull(hull),
          canvas(Color::Hex(plan.livery.sail)),
          mark(Color::Hex(plan.livery.mark)),
          timber(Math::Lerp(Color::Hex(0x6b4424), Color::Hex(plan.livery.hull), 0.3f)) {}

    void Build() {
        const std::vector<Mast>& masts = MastsOf(plan);
        for (size_t i = 0; i < masts.size(); ++i) RaiseMast(masts[i], plan.rig[i]);
        SetHeadsail(masts.front());
    }

private:
    // In the ship's frame. The height doesn't depend on the deck, so a mast on a raised deck is
    // shorter but ends no higher.
    Vec3 MastHead(const Mast& mast) const { return {0, plan.mastHeight * mast.size + 0.5f, hull.Deck(mast.place).z}; }

    void RaiseMast(const Mast& mast, char kind) {
        const Vec3 foot = hull.Deck(mast.place);
        const float height = MastHead(mast).y - foot.y;
        const bool tallest = mast.size >= 1;
        // The shrouds come before the mast's frame is opened, because the rail's points are in the
        // ship's frame.
        sculpt.BothSides([&] {
            for (const float aft : {0.035f, 0.085f})
                Pole(sculpt, hull.Rail(mast.place - aft), foot + Axis::Up * height * 0.62f, 0.011f, Rope, 3);
        });

        // From here to the end of the function, sails included, the origin is the mast's foot.
        const auto scope = sculpt.At(foot);
        Tube(sculpt, {{{}, 0.07f}, {{0, height, 0}, 0.028f}}, 5, {timber});
        const Color flag = Color::Hex(plan.livery.flag);
        if (tallest) {
            const Color trim = Color::Hex(plan.livery.trim);
            Lathe(sculpt, {0, height - 0.52f, 0},
                  {{0.07f, 0, timber}, {0.16f, 0.13f, trim}, {0.11f, 0.13f, Rope}, {0, 0.1f}}, 6);
            Flag(sculpt, {0, height, 0}, {0.8f, 0.36f}, 0.85f, flag, plan.ornament >= 1 ? canvas : flag);
        } else {
            Flag(sculpt, {0, height, 0}, {0.5f + 0.1f * float(plan.ornament), 0.2f}, 0, flag, flag);
        }

        // Leaves room at the masthead: on the tallest mast the sail ends just under the lookout's
        // base, which is 0.52 below the top.
        const float top = height - (tallest ? 0.56f : 0.26f);
        // The cap matters for the single mast, whose size of 1.06 would otherwise widen its sails.
        const float width = (0.95f + 0.72f * plan.beam) * std::min(mast.size, 1.0f);
        const float reach = plan.rig.size() <= 2 ? 1.5f : 1.25f;
        // On three masts, those of size 0.85 and 1 carry the emblem and the one of 0.82 doesn't.
        const Emblem emblem = mast.size > 0.84f ? plan.emblem : Emblem::None;
        switch (kind) {
        case 'G': SetGaffSail(top, reach * 0.92f, emblem); break;
        case 'L': SetLateen(top, reach * (plan.rig.size() == 1 ? 1.25f : mast.size), emblem); break;
        case 'J': SetBattenedSail(top, reach * mast.size * 1.2f, emblem); break;
        // Any other character is taken as the number of square sails and has to be '1', '2' or
        // '3', since SetSquareSails looks up its shares by it.
        default: {
            const auto braced =
                sculpt.At({}, Math::Lerp(AftmostBrace, ForemostBrace, Math::InverseLerp(0.2f, 0.8f, mast.place)));
            SetSquareSails(kind - '0', top, width, emblem);
            break;
        }
        }
    }

    /// `size` is roughly the cloth's width and height, which keeps the emblem round.
    void SetCloth(const Sculpt::PointAt& shape, int columns, Vec2 size, Emblem emblem, Vec2 emblemAt = {0.5f, 0.6f}) {
        constexpr float Seams[] = {0, 0.17f, 0.45f, 0.74f, 1};
        constexpr int Rows = std::size(Seams) - 1;
        // Numbers the sails, so that each one is torn differently.
        const int tear = ++sailsSet;
        const auto point = [&](float u, float v) {
            const int seam = Math::RoundToInt(v * Rows);
            const int panel = Math::RoundToInt(u * float(columns));
            // Raises every second corner of the foot to about 0.12. While the jitter stays within
            // 1 either way that is at most 0.165, still below the next seam at 0.17, so the cloth
            // doesn't fold over itself.
            const bool torn = plan.cut == SailCut::Ragged && seam == 0 && panel % 2 == 1;
            return shape(u, torn ? 0.12f + 0.045f * Jitter(tear, panel) : Seams[seam]);
        };
        const auto color = [&](int column, int row) {
            // Striped cloth marks every second column; edged cloth marks the lowest row alone.
            const bool marked = plan.cut == SailCut::Striped ? column % 2 == 1 : plan.cut == SailCut::Edged && row == 0;
            return Shade(marked ? mark : canvas, column % 2 == 0 ? 1.0f : 0.94f);
        };
        sculpt.Surface(columns, Rows, point, color, Finish::Cloth);

        // Equal lengths on the cloth need unequal shares of u and v: for 2 by 1 the radii are 0.16
        // and 0.32, both 0.32 long on the sail.
        const Vec2 radius = 0.32f * std::min(size.x, size.y) / size;
        // Goes through the sail's own shape, so the emblem follows its belly.
        const auto place = [&](Vec2 at) { return shape(emblemAt.x + at.x * radius.x, emblemAt.y + at.y * radius.y); };
        // White on striped cloth, where the mark's colour would vanish into the stripes.
        PaintEmblem(sculpt, emblem, place, plan.cut == SailCut::Striped ? Colors::White : mark, canvas);
    }

    void SetSquareSails(int count, float top, float width, Emblem emblem) {
        // Shares of the height between headroom and top. A single sail takes 0.85 and starts 0.15
        // higher, so in each case the last yard ends at the top: for a top of 4.5, two sails have
        // their yards at 2.82 and 4.5.
        static const std::vector<float> Shares[] = {{0.85f}, {0.58f, 0.42f}, {0.46f, 0.32f, 0.22f}};

        float yard = count == 1 ? Headroom + 0.15f * (top - Headroom) : Headroom;
        for (const float share : Shares[count - 1]) {
            const float bottom = yard + 0.04f;
            // Taken before the width shrinks, so a sail's foot is as wide as the head of the one
            // below.
            const float footWidth = width;
            yard += share * (top - Headroom);
            // The lowest of several sails narrows little. A single sail starts higher up and so
            // normally takes the stronger taper.
            width *= bottom < Headroom + 0.1f ? 0.9f : 0.72f;
            const float belly = 0.14f + 0.22f * (yard - bottom);
            // Refers to `yard` and `width`, which change with the next sail, so the shape is good
            // for this round alone.
            const auto shape = [&](float u, float v) {
                const float span = Math::Lerp(footWidth, width, v) * (1 + 0.04f * Arch(v));
                return Vec3((0.5f - u) * span, Math::Lerp(bottom + 0.13f * Arch(u), yard, v),
                            0.08f + belly * (0.22f + 0.78f * Arch(u)) * Arch(0.84f * (1 - v)));
            };
            // The exchange hands the emblem to the lowest sail and None to those above.
            SetCloth(shape, footWidth > 1.4f ? 6 : 4, {footWidth, yard - bottom}, std::exchange(emblem, Emblem::None));
            const Vec3 arm(width / 2 + 0.09f, 0, 0);
            Pole(sculpt, Vec3(0, yard, 0.07f) - arm, Vec3(0, yard, 0.07f) + arm, 0.03f, timber);
        }
    }

    /// A cloth between four corners in the plane of the keel, bellied to port.
    static Sculpt::PointAt ForeAndAft(Vec3 tack, Vec3 clew, Vec3 throat, Vec3 peak, float belly) {
        // Copies the corners, because the function is called after this one has returned.
        return [=](float u, float v) {
            return Math::Lerp(Math::Lerp(tack, clew, u), Math::Lerp(throat, peak, u), v) -
                   Axis::Right * belly * Arch(0.85f * u) * Arch(0.12f + 0.88f * v);
        };
    }

    void SetGaffSail(float top, float reach, Emblem emblem) {
        const auto swung = sculpt.At({}, BoomSwing);
        const Vec3 tack(0, Headroom, -0.05f), clew(0, Headroom + 0.2f, -reach);
        const Vec3 throat(0, top - 0.4f, -0.05f), peak(0, top + 0.1f, -reach * 0.72f);
        // The cloth and the two spars use the same corners; moving one of these points moves both.
        SetCloth(ForeAndAft(tack, clew, throat, peak, 0.26f), 4, {reach * 0.85f, top - Headroom - 0.25f}, emblem);
        Pole(sculpt, tack, clew, 0.03f, timber);
        Pole(sculpt, throat, peak, 0.026f, timber);
    }

    void SetLateen(float top, float reach, Emblem emblem) {
        const auto swung = sculpt.At({}, BoomSwing + 6);
        const Vec3 heel(-0.06f, Headroom + 0.3f, reach * 0.85f), peak(-0.06f, top + 0.5f, -reach * 0.55f);
        const Vec3 clew(-0.25f, Headroom + 0.05f, -reach * 0.8f);
        // Giving the peak twice draws the head together into a point, for a three-cornered sail.
        // The emblem sits lower than usual, where the cloth is still wide.
        SetCloth(ForeAndAft(heel, clew, peak, peak, 0.34f), 5, {reach * 0.95f, top}, emblem, {0.55f, 0.36f});
        // The yard goes 5% past the sail at both ends.
        const Vec3 overhang = (peak - heel) * 0.05f;
        Pole(sculpt, heel - overhang, peak + overhang, 0.032f, timber);
    }

    void SetBattenedSail(float top, float reach, Emblem emblem) {
        const auto swung = sculpt.At({}, BoomSwing + 14);
        const Sculpt::PointAt shape = [&](float u, float v) {
            const float chord = reach * (0.95f + 0.28f * Arch(v) - 0.2f * v);
            // The forward edge is 0.3 of the chord ahead of the mast and the rest behind it. The
            // rear edge climbs by 0.08 at the foot and 0.68 at the head, which fans the battens
            // out.
            return Vec3(-0.08f - 0.2f * Arch(u), Math::Lerp(Headroom, top - 0.3f, v) + u * (0.08f + 0.6f * v),
                        (0.3f - u) * chord);
        };
        SetCloth(shape, 4, {reach, top - Headroom}, emblem);
        // The same values as `Seams` in SetCloth, so that the battens lie on the rows of the
        // cloth; change both together.
        for (const float v : {0.0f, 0.17f, 0.45f, 0.74f, 1.0f}) {
            const std::vector<Knot> batten = {
                {shape(0, v), 0.024f}, {shape(0.3f, v), 0.024f}, {shape(0.7f, v), 0.024f}, {shape(1.05f, v), 0.018f}};
            // The last knot, at 1.05, lets the batten stick out behind the cloth.
            Tube(sculpt, batten, 3, {Color::Hex(plan.livery.trim)});
        }
    }

    void SetHeadsail(const Mast& foremast) {
        const Vec3 stem = hull.Rail(1);
        // A serpent prow takes the place of the bowsprit, and without that there is nothing to
        // hold a headsail.
        if (plan.prow == Prow::Serpent) return;

        const Vec3 tip = stem + Vec3(0, 0.3f, 0.62f);
        Tube(sculpt, {{stem - Vec3(0, 0.14f, 0.4f), 0.055f}, {tip, 0.026f}}, 5, {timber});
        // With a lateen or battened foremast the ship keeps the bowsprit but sets no headsail.
        if (plan.rig.front() == 'L' || plan.rig.front() == 'J') return;

        const Vec3 hounds = MastHead(foremast) - Axis::Up * 0.2f;
        const Vec3 head = Math::Lerp(tip, hounds, 0.74f);
        Pole(sculpt, tip, hounds, 0.011f, Rope, 3);
        // The front edge runs along the stay, from 0.04 to 0.74 of its length, and the repeated
        // head makes a triangle. The size of 1 by 1 serves the emblem alone, and there is none.
        SetCloth(ForeAndAft(Math::Lerp(tip, hounds, 0.04f), stem + Vec3(-0.3f, 0.3f, -0.42f), head, head, 0.2f), 3,
                 {1, 1}, Emblem::None);
    }

    // References, so the plan and the hull must outlive the rigger; BuildRig keeps it for a single
    // statement.
    Sculpt& sculpt;
    const ShipPlan& plan;
    const Hull& hull;
    Color canvas;
    Color mark;
    Color timber;
    int sailsSet = 0;
};

}

void BuildRig(Sculpt& sculpt, const ShipPlan& plan, const Hull& hull) {
    Rigger(sculpt, plan, hull).Build();
}

}
