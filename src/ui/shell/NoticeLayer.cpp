/*
 * Remembers which part of the screen the windows painted over and finds places for notices beside
 * it. `Cover` gathers the windows' areas frame by frame in pixels, `Covered` converts them to HUD
 * units, and `Place` moves a notice out of their way. `KeepClear` uses none of that state and
 * works on the rectangles it is given.
 */
#include "ui/shell/NoticeLayer.h"

#include "engine/core/Clock.h"
#include "engine/gui/Gui.h"
#include "ui/shell/ResponsiveHud.h"

#include <algorithm>

namespace Galeborne::UI {
namespace {

/// Screen pixels, joined over the windows that painted in one pass.
struct Covering {
    int64_t frame = -1;
    Rect area;
};
// Two frames are kept because a notice may ask before the windows of its own frame have painted.
Covering latest, previous;

bool Clear(const Rect& rect, std::span<const Rect> reserved) {
    return std::ranges::none_of(reserved,
                                [&](const Rect& taken) { return rect.Overlaps(taken.Inset(-NoticeLayer::Margin)); });
}

bool Inside(const Rect& rect, const Rect& area) {
    return rect.x >= area.x && rect.y >= area.y && rect.Right() <= area.Right() && rect.Bottom() <= area.Bottom();
}

}

void NoticeLayer::Cover(const Rect& area) {
    if (!Gui::IsPainting()) return;
    // Windows paint under different transforms, so their areas can be joined only in pixels.
    const Rect screen = Gui::Transform().Apply(area);
    const int64_t frame = Clock::FrameCount();
    if (latest.frame == frame) {
        // One rectangle holds them all: windows at x 100 to 200 and 300 to 400 cover 100 to 400,
        // the gap included.
        latest.area = latest.area.Union(screen);
        return;
    }
    previous = latest;
    latest = {frame, screen};
}

std::optional<Rect> NoticeLayer::Covered() {
    // A window that paints after the notice in the same pass is known from the pass before.
    const int64_t frame = Clock::FrameCount();
    // In frame 10, areas from frames 10 and 9 are joined, one from frame 9 counts alone, and one
    // from frame 8 is too old. A closed window thus still counts for one frame.
    const bool now = latest.frame == frame;
    const bool before = latest.frame == frame - 1 || (now && previous.frame == frame - 1);
    if (!now && !before) return std::nullopt;
    Rect area = latest.area;
    if (now && previous.frame == frame - 1) area = area.Union(previous.area);
    return ResponsiveHud::FromPixels(area);
}

Rect NoticeLayer::Place(const Rect& wanted, const std::function<float(float width)>& heightAt, Side side) {
    const Rect asked(wanted.Position(), {wanted.width, heightAt(wanted.width)});
    const std::optional<Rect> window = Covered();
    if (!window || !asked.Overlaps(*window)) return asked;

    const float left = window->x - Margin - EdgeMargin;
    const float right = ResponsiveHud::Width() - window->Right() - Margin - EdgeMargin;
    const bool rightFits = right >= NarrowestColumn;
    const bool leftFits = left >= NarrowestColumn;
    if (rightFits || leftFits) {
        // The wanted side wins if it fits, else the other: with 100 free on the left and 300 on
        // the right, `Side::Left` still goes right.
        const bool onRight = side == Side::Right ? rightFits : !leftFits;
        const float room = onRight ? right : left;
        const float width = std::min(wanted.width, room);
        const float x = onRight ? window->Right() + Margin + (room - width) / 2 : EdgeMargin + (room - width) / 2;
        // The height is asked for again, since a narrower notice may need to be taller.
        return {x, wanted.y, width, heightAt(width)};
    }
    return {wanted.x, ResponsiveHud::Height() - Margin - asked.height, wanted.width, asked.height};
}

Rect NoticeLayer::Place(const Rect& wanted, Side side) {
    return Place(wanted, [&](float) { return wanted.height; }, side);
}

Rect NoticeLayer::KeepClear(const Rect& wanted, std::span<const Rect> reserved, const Rect& area) {
    if (Clear(wanted, reserved)) return wanted;
    // The free places nearest to it lie against an edge of what it would cover, or where it was wanted.
    std::vector<float> xs{wanted.x}, ys{wanted.y};
    // Each rectangle adds two values to either axis, so three of them give 7 by 7 places to try.
    for (const Rect& taken : reserved) {
        xs.insert(xs.end(), {taken.x - Margin - wanted.width, taken.Right() + Margin});
        ys.insert(ys.end(), {taken.y - Margin - wanted.height, taken.Bottom() + Margin});
    }
    std::optional<Rect> nearest;
    float nearestDistance = 0;
    for (const float x : xs)
        for (const float y : ys) {
            const Rect place({x, y}, wanted.Size());
            // A step up or down counts double, so that a notice keeps to its row where it can.
            const float distance = Math::SquaredLength((place.Position() - wanted.Position()) * Vec2(1, 2));
            // Moving 30 across costs 900 and 20 down costs 1600, so across wins. On a tie the
            // place found first stays.
            if (Inside(place, area) && Clear(place, reserved) && (!nearest || distance < nearestDistance)) {
                nearest = place;
                nearestDistance = distance;
            }
        }
    return nearest.value_or(wanted);
}

}
