/*
 * Draws a picture button that grows under the pointer and shrinks when pressed, gliding from one
 * look to the next. Draw works out the state, Animate moves `current` towards that state's look,
 * and VisualRect and the tints turn the look into a picture. Clicks are tested against the resting
 * rectangle, which does not move with the animation.
 */
#include "ui/panels/MarketLauncherMotion.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Assets.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "ui/shell/LocalizedGUI.h"

namespace Galeborne::UI {
namespace {

/// The width for which the pictures' shift and corners are stated.
constexpr float ArtWidth = 360;
constexpr float ArtCornerRadius = 24;

// A picture 190 wide gets 190 * 24 / 360, a radius of about 12.7.
float CornerRadius(Rect visual) {
    return visual.width * ArtCornerRadius / ArtWidth;
}

}

MarketLauncherMotion::MarketLauncherMotion(std::string resourceFolder, std::string caption)
    : resourceFolder(std::move(resourceFolder)), caption(std::move(caption)) {}

Rect MarketLauncherMotion::LauncherRect(float hudWidth, int row) {
    constexpr float Height = 48.555557f;
    return {hudWidth - 208, 266 + (Height + 10) * float(row), 190, Height};
}

/// The cubic Bézier curve with the control points (0, 0) and (0.58, 1), solved by bisection.
float MarketLauncherMotion::EaseOut(float progress) {
    const auto curve = [](float t, float control) { return t * t * t + 3 * t * t * (1 - t) * control; };
    float low = 0;
    float high = 1;
    // Eighteen halvings narrow t to an interval of 1/262144. Progress 0.5 gives t near 0.626 and a
    // result of about 0.68.
    for (int i = 0; i < 18; ++i) {
        const float middle = (low + high) / 2;
        (curve(middle, 0.58f) < Math::Clamp01(progress) ? low : high) = middle;
    }
    return curve((low + high) / 2, 1);
}

void MarketLauncherMotion::Animate(State next) {
    constexpr Vec4 Looks[] = {{1, 0, 0, 0}, {1.025f, 0, 1, 0}, {0.975f, 2, 0.4375f, 0.2f}};
    const double now = Clock::RealTime();
    // Brought up to date before the state changes, so that a new glide begins at the present look,
    // even halfway through the last one.
    current = Math::Lerp(from, target, EaseOut(float(now - started) / duration));
    if (next != state) {
        duration = next == State::Pressed ? 0.1f : state == State::Pressed && next == State::Hover ? 0.16f : 0.18f;
        from = current;
        // Indexed by State, so the rows above follow the enum's order.
        target = Looks[int(next)];
        started = now;
        state = next;
    }
    if (Preferences::GetInt("UI.ReduceMotion") != 0) current = target;
}

Rect MarketLauncherMotion::VisualRect(Rect hit) const {
    return Rect::Centered(hit.Center(), hit.width * current.x, hit.height * current.x)
        .Moved(0, hit.width * current.y / ArtWidth);
}

bool MarketLauncherMotion::Draw(Rect hit, bool enabled) {
    const bool focused = enabled && Gui::IsOver(hit) && Scene::HasFocus();
    // Lost as soon as the pointer leaves the rectangle; it then takes a new PressedIn to come
    // back.
    held = focused && Input::Held(MouseButton::Left) && (held || Gui::PressedIn(hit));
    Animate(!focused ? State::Idle : held ? State::Pressed : State::Hover);

    const Rect visual = VisualRect(hit);
    const float light = 1 - current.w;
    const float radius = CornerRadius(visual);
    const TexturePtr normal = Assets::LoadTexture(resourceFolder + "/normal");
    Gui::Picture(visual, normal, {.tint = {light, light, light, 1}, .cornerRadius = radius});
    if (current.z > 0)
        Gui::Picture(visual, Assets::LoadTexture(resourceFolder + "/hover"),
                     {.tint = {light, light, light, current.z}, .cornerRadius = radius});

    const GuiEnabledIf usable(enabled);
    // The caption is passed as the visible text only where the normal picture is missing.
    return LocalizedGUI::Button(hit, normal ? "" : caption, Skin::None.Aligned(Align::Center), caption);
}

}
