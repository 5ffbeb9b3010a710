#pragma once

#include "ui/hud/HudDrawing.h"
#include "ui/shell/NavigationGlyphs.h"
#include "ui/shell/Widgets.h"

#include <optional>
#include <string>

namespace Galeborne::UI {

/// What one of the round combat buttons shows.
struct MobileCombatFace {
    std::string label;
    int labelSize = 12;
    TexturePtr icon;
    bool lit = false;
    std::optional<float> reload = std::nullopt; ///< 0..1; none shows no ring.
};

/// The plates, discs and rings of the touch layout.
class MobileHudDrawing {
public:
    /// Moves a button's press value on by one painted frame, and gives it eased.
    static float AnimatePress(float& press, bool held);

    static void DrawMobilePlate(const Rect& rect, Color border, Color surface);
    static void DrawMobileCombatFace(const Rect& face, const MobileCombatFace& look, float press);
    /// A round button's label, translated, in the room that its face leaves it.
    [[nodiscard]] static Widgets::RoundLabel RoundLabel(const Rect& face, std::string_view label, int size);
    /// In the touch layout's units, which a phone shows at about twice the size of the HUD's.
    static constexpr int SmallestLabel = 8;
    static void DrawMobileResourceBar(const Rect& rect, float progress, const BarFill& fill, std::string_view label,
                                      std::string_view value);
    static void DrawMobileHealth(const Rect& rect, float ratio, std::string_view label);
    static void DrawMobileMenuPlaque(const Rect& rect);

    /// Tiles of the menu page; true when tapped.
    static bool DrawMobileControl(const Rect& rect, std::string_view label, const TexturePtr& icon);
    static bool DrawMobileControl(const Rect& rect, std::string_view label, CaptainNavigation glyph);
};

}
