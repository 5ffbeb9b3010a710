#pragma once

#include "engine/core/Rect.h"
#include "ui/shell/Trim.h"

#include <functional>
#include <optional>
#include <span>

namespace Galeborne::UI {

/// Keeps the notices that show over the game (the toast, the tutorial's guide) off the open window, whose title and
/// tabs they would otherwise hide.
class NoticeLayer {
public:
    enum class Side { Left, Right };

    /// Room beside a window that is narrower than this sends a notice to the bottom of the HUD instead.
    static constexpr float NarrowestColumn = 160;
    /// Between a notice and a window: room for both frames' rails, and a little sea.
    static constexpr float Margin = 8 + 2 * Trim::RailReach;
    /// Between a notice and the HUD's edge, where only the notice's own rails need room.
    static constexpr float EdgeMargin = 8 + Trim::RailReach;

    /// A window says where it lies, in the GUI's current units, in every pass that paints it.
    static void Cover(const Rect& area);
    /// In HUD units: what the windows covered in this pass or the one before; nothing while none is open.
    [[nodiscard]] static std::optional<Rect> Covered();

    /// In HUD units. Where it was wanted while that covers no window; else in the room beside the window on `side`
    /// (or on the other side, when that alone is wide enough), as narrow as the room is; else along the bottom of
    /// the HUD. `heightAt` is the notice's height at a width.
    [[nodiscard]] static Rect Place(const Rect& wanted, const std::function<float(float width)>& heightAt,
                                    Side side = Side::Right);
    /// The same for a notice whose rectangle is what it is, at any place.
    [[nodiscard]] static Rect Place(const Rect& wanted, Side side = Side::Right);

    /// In one space. The place nearest to `wanted`, moved across or, less readily, up or down, that keeps `Margin` from
    /// every one of the HUD's own bars and buttons in `reserved` and lies inside `area`; `wanted` while nothing is in
    /// its way, and also when no such place is left.
    [[nodiscard]] static Rect KeepClear(const Rect& wanted, std::span<const Rect> reserved, const Rect& area);
};

}
