#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/GuiTransform.h"

#include <array>
#include <vector>

namespace Galeborne::UI {

/// The touch layout's design space, fitted into the screen's safe area: at least 480 x 400, origin top left.
class MobileHudLayout {
public:
    enum class Button { Consumables, Ammunition, Repair, Fire, Recenter };
    static constexpr std::array Buttons = {Button::Consumables, Button::Ammunition, Button::Repair, Button::Fire,
                                           Button::Recenter};

    static constexpr float MobileMinimapScale = 0.66f;
    static constexpr Rect MobileMenuButton{12, 12, 74, 48};
    static constexpr float MobileResourceWidth = 188;
    static constexpr float MobileResourceHeight = 22;
    static constexpr Rect MobilePlayerStatus{94, 12, MobileResourceWidth, 48};
    static constexpr Rect HealthBar = MobilePlayerStatus.Sub(0, 0, MobileResourceWidth, MobileResourceHeight);
    static constexpr Rect ExperienceBar = HealthBar.Moved(0, 26);

    /// For the screen as it is now.
    MobileHudLayout();

    [[nodiscard]] static bool MobileCircleContains(const Rect& rect, Vec2 point);

    [[nodiscard]] float Width() const { return safe.width / scale; }
    [[nodiscard]] float Height() const { return safe.height / scale; }
    [[nodiscard]] GuiTransform Transform() const { return GuiTransform::Placed(safe.x, safe.y, scale); }
    /// From screen pixels with the origin at the bottom left.
    [[nodiscard]] Vec2 FromScreen(Vec2 point) const;

    [[nodiscard]] Rect MobileMinimap() const;
    [[nodiscard]] Rect TargetPlate() const { return {Width() - 164, MobileMinimap().Bottom() + 7, 152, 42}; }
    /// Where the last salvo's result shows; like the target plate it lets a finger through.
    [[nodiscard]] Rect SalvoResult() const;
    /// The square around one of the round combat buttons.
    [[nodiscard]] Rect Of(Button button) const;

    /// What its bars, plates and buttons take, for notices to keep clear of; the target's plate only while it shows.
    [[nodiscard]] std::vector<Rect> Reserved(bool targetShown) const;
    /// The same in screen pixels, origin top left.
    [[nodiscard]] std::vector<Rect> ReservedOnScreen(bool targetShown) const;

    /// Whether a finger at this point is on a control. The target plate lets it through.
    [[nodiscard]] bool HoldsPointer(Vec2 point) const;

private:
    Rect safe; ///< Pixels, origin top left.
    float scale;
};

}
