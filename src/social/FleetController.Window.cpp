/*
 * Opens, closes, places and draws the fleet window. ReadKeys toggles it, and OnGui scales it to
 * the screen, keeps it within the viewport and stores its position. OnGui also refreshes
 * `editingText`, on which the shortcut checks of the chat and of ReadKeys rely.
 */
#include "social/FleetController.h"

#include "engine/core/Clock.h"
#include "engine/graphics/Screen.h"
#include "social/ChatController.h"
#include "social/FleetWindow.h"
#include "social/FleetWindowSkin.h"
#include "ui/shell/GameAction.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"

namespace Galeborne::Social {

using namespace UI;

namespace {

constexpr std::string_view LayoutId = "Fleet";
constexpr Vec2 WindowSize{FleetWindow::WindowWidth, FleetWindow::WindowHeight};
constexpr float WindowMargin = 18;
constexpr float ScreenMarginPixels = 16;
constexpr Rect DragStrip{100, 20, 670, 65};
constexpr double FadeSeconds = 0.32;

/// A viewport too small for the margins keeps the window centred.
Rect ClampFleetWindow(Vec2 position, Vec2 viewport) {
    const Vec2 room = viewport - WindowSize;
    // With 100 units of room the position runs from 18 to 82. With 20, both limits become 10, the
    // centre.
    const Vec2 least = glm::min(Vec2(WindowMargin), room / 2.0f);
    return {glm::clamp(position, least, glm::max(least, room - WindowMargin)), WindowSize};
}

}

void FleetController::OpenPanel() {
    ModalPanelCoordinator::CloseOthers(Owner(), this);
    open = true;
    openedAt = Clock::RealTime();
}

void FleetController::ClosePanel() {
    open = false;
    // OnGui returns early while the window is closed and would leave this set, which would keep
    // shortcuts blocked.
    editingText = false;
}

void FleetController::ReadKeys() {
    // An open confirmation gets Escape first, ahead of the text field.
    if (open && desk->confirmation && Shortcuts::TakeEscape()) desk->confirmation.reset();
    if (editingText && Shortcuts::TakeEscape()) Gui::ClearFocus();

    // IsTyping covers this window's own fields too, so the fleet key typed into one does not close
    // it.
    if (!Shortcuts::TogglesWindow(GameAction::Fleet, open) || ChatController::IsTyping() ||
        ModalPanelCoordinator::HasOtherOpen(Owner(), this))
        return;
    if (open)
        ClosePanel();
    else
        OpenPanel();
}

void FleetController::OnGui() {
    if (!open) return;
    const Vec2 screen{Screen::Width(), ResponsiveHud::PixelHeight()};
    const Vec2 fit = (screen - ScreenMarginPixels) / WindowSize;
    // Takes the preferred scale unless the window would then outgrow the screen. The floor keeps
    // the division below away from zero and negative values.
    const float scale = std::max(0.1f, std::min({ResponsiveHud::Scale(), fit.x, fit.y}));
    const Vec2 viewport = screen / scale;
    if (!window)
        window = HudLayoutPreferences::LoadRect(LayoutId, {(viewport - WindowSize) / 2.0f, WindowSize}, viewport);

    const float elapsed = Math::Clamp01(static_cast<float>((Clock::RealTime() - openedAt) / FadeSeconds));
    Gui::SetDepth(ModalPanelCoordinator::ModalDepth);
    Gui::SetTransform(GuiTransform::Placed(0, ResponsiveHud::TopInset(), scale));
    Gui::SetSmallestText(ResponsiveHud::SmallestText());
    // Eases out: halfway through the fade the opacity is already 1 - 0.5³ = 0.875.
    Gui::SetTint(Colors::White.WithAlpha(1 - std::pow(1 - elapsed, 3.0f)));

    const Rect dragged = Gui::Window(ClampFleetWindow(window->Position(), viewport), DragStrip,
                                     [this] { FleetWindow(*this).DrawFleetV3(); });
    // Clamped before drawing because the viewport may have changed, and again here because the
    // drag may have left it.
    window = ClampFleetWindow(dragged.Position(), viewport);
    NoticeLayer::Cover(*window);
    if (Gui::Event().rawType == GuiEventType::MouseUp) HudLayoutPreferences::SaveRect(LayoutId, *window, viewport);
    // `open` is asked again because drawing the window may have closed it.
    editingText = open && Gui::FocusedName().starts_with(FleetWindowSkin::FieldPrefix);
}

}
