#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/Gui.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace Galeborne {
class Entity;
}

namespace Galeborne::UI {

/// What a ship or a tower shows over the world: its name line and its bar, in screen pixels.
struct OverheadPlate {
    Rect area;
    /// The captain's target comes first, and then the nearer before the further.
    bool targeted = false;
    float distance = 0;
};

/// Where a plate is drawn once the plates before it have their places.
struct OverheadPlacement {
    /// Screen pixels, added to everything that the plate draws.
    Vec2 shift{0, 0};
    /// Multiplies the plate's colours.
    float alpha = 1;
    int depth = 0;
};

/// Keeps the names and bars over ships and towers readable where they crowd: the captain's target, and then the
/// nearer ship, keeps its place and lies in front; a plate that would overlap one placed before it moves up or down,
/// by no more than its own height, and where that is not enough it fades behind the others.
class OverheadLabels {
public:
    /// Behind every panel and the battle HUD.
    static constexpr int FrontDepth = 1000;
    /// Between plates that made room for each other, in pixels.
    static constexpr float Gap = 2;
    static constexpr float FadedAlpha = 0.3f;

    /// The plate for the frame being drawn; none while it shows nothing.
    using Measure = std::function<std::optional<OverheadPlate>()>;

    /// Takes part in the arrangement while it lives.
    class Member {
    public:
        explicit Member(Measure measure);
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        /// Arranges every member's plate once a frame, on the first question.
        [[nodiscard]] OverheadPlacement Placement() const;

    private:
        friend class OverheadLabels;
        Measure measure;
    };

    /// While it lives, the GUI draws at the placement's depth, shifted and faded.
    class Scope {
    public:
        explicit Scope(const OverheadPlacement& placement);

    private:
        GuiScope scope;
    };

    /// A plate ranked by whether the captain has `subject` as his target, and by its distance from his ship.
    [[nodiscard]] static OverheadPlate About(const Entity& subject, const Rect& area);
    /// One placement for each plate, in the same order.
    [[nodiscard]] static std::vector<OverheadPlacement> Arrange(std::span<const OverheadPlate> plates);
};

}
