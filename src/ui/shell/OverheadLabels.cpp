/*
 * Moves overhead plates apart so that they do not cover each other, and fades those that find no
 * room. Members register themselves in one shared arrangement; the first `Placement` call of a
 * frame measures them all and runs `Arrange`, and later calls read the stored result. `About`
 * supplies what the ranking needs, and `Scope` applies a placement to the GUI.
 */
#include "ui/shell/OverheadLabels.h"

#include "combat/Damageable.h"
#include "combat/ShipCombatController.h"
#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "world/PlayerShip.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace Galeborne::UI {
namespace {

// The members are not owned: they add and remove themselves. A `frame` of -1 makes the next
// `Placement` arrange afresh.
struct Arrangement {
    std::vector<OverheadLabels::Member*> members;
    std::unordered_map<const OverheadLabels::Member*, OverheadPlacement> placements;
    int64_t frame = -1;
};

/// Never destroyed: a member may go after the statics of its process.
Arrangement& Shared() {
    static auto* arrangement = new Arrangement;
    return *arrangement;
}

/// How far the area must move, up (`direction` -1) or down (+1), to be clear of everything placed.
std::optional<float> ShiftToClear(const Rect& area, std::span<const Rect> placed, float direction) {
    float shift = 0;
    // Each step clears one more plate, so there are never more steps than plates.
    for (size_t step = 0; step <= placed.size(); ++step) {
        const Rect moved = area.Moved(0, shift);
        const auto blocking = std::ranges::find_if(placed, [&](const Rect& other) { return other.Overlaps(moved); });
        if (blocking == placed.end()) return shift;
        // Measured from the original area, not added to the last shift. With a gap of 4, an area
        // at y 100 to 120 and a plate at 90 to 110, down takes 14, while up would take 34, over
        // the limit of 24, and gives nothing.
        shift = direction < 0 ? blocking->y - OverheadLabels::Gap - area.Bottom()
                              : blocking->Bottom() + OverheadLabels::Gap - area.y;
        // Further than that, and a plate would hang by another ship.
        if (std::abs(shift) > area.height + OverheadLabels::Gap) return std::nullopt;
    }
    return std::nullopt;
}

}

OverheadLabels::Member::Member(Measure measure) : measure(std::move(measure)) {
    Shared().members.push_back(this);
    Shared().frame = -1;
}

OverheadLabels::Member::~Member() {
    Arrangement& shared = Shared();
    // `Placement` calls `measure` on every pointer in the list, so a destroyed member must not
    // stay there.
    std::erase(shared.members, this);
    shared.placements.erase(this);
    shared.frame = -1;
}

OverheadPlacement OverheadLabels::Member::Placement() const {
    Arrangement& shared = Shared();
    if (shared.frame != Clock::FrameCount()) {
        // Set before measuring, so a `measure` that asks for a placement reads the old ones and
        // does not start over. It must not create or destroy members, as that would change the
        // list during the loop.
        shared.frame = Clock::FrameCount();
        std::vector<const Member*> shown;
        std::vector<OverheadPlate> plates;
        for (const Member* member : shared.members)
            if (const std::optional<OverheadPlate> plate = member->measure()) {
                shown.push_back(member);
                plates.push_back(*plate);
            }
        const std::vector<OverheadPlacement> arranged = Arrange(plates);
        shared.placements.clear();
        // `Arrange` answers in the order of its input, so index i is the same member in both
        // lists.
        for (size_t i = 0; i < shown.size(); ++i) shared.placements[shown[i]] = arranged[i];
    }
    const auto found = shared.placements.find(this);
    // A member that had nothing to measure has no entry and gets an unshifted place at the front.
    return found == shared.placements.end() ? OverheadPlacement{.depth = FrontDepth} : found->second;
}

OverheadLabels::Scope::Scope(const OverheadPlacement& placement)
    : scope(GuiTransform::Placed(placement.shift.x, placement.shift.y, 1)) {
    Gui::SetDepth(placement.depth);
    // Multiplies the current alpha, so a fade already in force is kept: 0.5 under a placement of
    // 0.5 gives 0.25.
    Gui::SetTint(Gui::Tint().WithAlpha(Gui::Tint().a * placement.alpha));
}

// Without a player's ship nothing is targeted and all distances are 0, which leaves the plates in
// the order of their members.
OverheadPlate OverheadLabels::About(const Entity& subject, const Rect& area) {
    const Entity* ship = World::FindPlayerShip();
    const auto* combat = ship ? ship->Get<Combat::ShipCombatController>() : nullptr;
    const Combat::Damageable* target = combat ? combat->CurrentTarget() : nullptr;
    return {.area = area,
            .targeted = target && &target->Owner() == &subject,
            .distance = ship ? Math::FlatDistance(ship->Position(), subject.Position()) : 0};
}

std::vector<OverheadPlacement> OverheadLabels::Arrange(std::span<const OverheadPlate> plates) {
    std::vector<size_t> order(plates.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The target comes first, then the nearer ships: distances 50, 20 and 80 with the last one
    // targeted give the order 2, 1, 0. The sort is stable, so equal plates do not swap places
    // between frames.
    std::ranges::stable_sort(order, [&](size_t a, size_t b) {
        if (plates[a].targeted != plates[b].targeted) return plates[a].targeted;
        return plates[a].distance < plates[b].distance;
    });

    std::vector<OverheadPlacement> placed(plates.size());
    std::vector<Rect> taken;
    for (size_t rank = 0; rank < order.size(); ++rank) {
        const Rect& area = plates[order[rank]].area;
        OverheadPlacement& placement = placed[order[rank]];
        placement.depth = FrontDepth + int(rank);
        const std::optional<float> up = ShiftToClear(area, taken, -1);
        const std::optional<float> down = ShiftToClear(area, taken, 1);
        if (!up && !down) {
            // Behind every plate that kept its place.
            placement.alpha = FadedAlpha;
            // With 5 plates, one of rank 1 gets `FrontDepth` + 6, while those that found room end
            // at `FrontDepth` + 4 at most.
            placement.depth += int(plates.size());
            // Left out of `taken`, so a faded plate pushes no later one aside.
            continue;
        }
        // The shorter way wins and a tie goes up: -12 and 12 give -12. The first plate finds
        // nothing placed and stays where it is.
        const float shift = !down || (up && -*up <= *down) ? *up : *down;
        placement.shift = {0, shift};
        taken.push_back(area.Moved(0, shift));
    }
    return placed;
}

}
