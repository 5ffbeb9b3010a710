/*
 * Works out one scale for the HUD from the window, the navigation bar and the user's setting, and
 * converts between pixels and HUD units with it. The HUD's origin lies at the left edge just below
 * the bar, so vertical conversions take the bar's height into account.
 */
#include "ui/shell/ResponsiveHud.h"

#include "engine/core/Engine.h"
#include "engine/graphics/Screen.h"
#include "engine/gui/Gui.h"
#include "ui/panels/TopNavigationHud.h"
#include "ui/shell/GameSettings.h"

namespace Galeborne::UI {
namespace {

/// The HUD units that always remain below the navigation bar.
constexpr Vec2 SmallestArea{1200, 660};
constexpr float SmallestBaseScale = 0.5f;

}

float ResponsiveHud::TopInset() {
    return TopNavigationHud::ReservedHeight();
}
float ResponsiveHud::PixelHeight() {
    return std::max(1.0f, float(Screen::Height()) - TopInset());
}

float ResponsiveHud::Scale() {
    return FitScale(float(Screen::Width()), float(Screen::Height()), TopInset(), GameSettings::HudScale());
}

float ResponsiveHud::FitScale(float width, float height, float topInset, float userScale) {
    const float user = Math::Clamp(userScale, GameSettings::MinimumHudScale, GameSettings::MaximumHudScale);
    const float w = std::max(1.0f, width);
    const float h = std::max(1.0f, height);
    // The largest scale that still leaves 1200 by 660 units below the bar. It wins over the user's
    // setting and over `SmallestBaseScale`: at 1920 by 1080 with an inset of 60 the base is 1.5,
    // and no setting lifts it past 1020 / 660 = 1.545.
    const float limit = std::min(w / SmallestArea.x, std::max(1.0f, h - topInset) / SmallestArea.y);
    return std::min(limit, std::max(SmallestBaseScale, std::min(w / ReferenceWidth, h / ReferenceHeight) * user));
}

float ResponsiveHud::Width() {
    return float(Screen::Width()) / Scale();
}
float ResponsiveHud::Height() {
    return PixelHeight() / Scale();
}
float ResponsiveHud::SmallestText() {
    return Engine::IsMobile() ? SmallestTouchText * Scale() : 0;
}
float ResponsiveHud::TouchGrowth(float smallestText) {
    // Text of size 10 grows by 1.6; text of 16 or more stays as it is.
    return Engine::IsMobile() ? std::max(1.0f, SmallestTouchText / smallestText) : 1;
}
void ResponsiveHud::Apply() {
    Gui::SetTransform(GuiTransform::Placed(0, TopInset(), Scale()));
    Gui::SetSmallestText(SmallestText());
}
Vec2 ResponsiveHud::ScreenToHud(Vec2 point) {
    // Flips the y axis: the screen's bottom becomes the HUD's height, and a point inside the
    // navigation bar gets a negative y.
    return Vec2(point.x, PixelHeight() - point.y) / Scale();
}
Vec2 ResponsiveHud::MousePosition() {
    return ScreenToHud(Input::Pointer());
}
Rect ResponsiveHud::BelowNavigation(Rect rect) {
    return rect.Moved(0, TopInset());
}

}
