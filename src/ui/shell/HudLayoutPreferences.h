#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <array>
#include <string>
#include <string_view>

namespace Galeborne::UI {

/// Where the player has put the movable panels, as fractions of the screen so that they survive a new resolution.
class HudLayoutPreferences {
public:
    static constexpr std::string_view Prefix = "Galeborne.HudLayout.v1.";
    static constexpr std::array<std::string_view, 4> KnownLayouts = {"Chat", "Ammo", "Fleet", "Consumables"};

    static inline Event<> ResetRequested;

    static std::string Key(std::string_view id, std::string_view component);
    static bool Has(std::string_view id);
    static Rect LoadRect(std::string_view id, const Rect& fallback, Vec2 viewport);
    static void SaveRect(std::string_view id, const Rect& rect, Vec2 viewport);
    static Vec2 LoadAnchoredPosition(std::string_view id, Vec2 fallback, Vec2 canvas);
    static void SaveAnchoredPosition(std::string_view id, Vec2 position, Vec2 canvas);
    /// Finite, and of a size above zero.
    static bool IsFinite(const Rect& rect);
    static void ResetAll();
};

}
