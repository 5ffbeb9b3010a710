/*
 * Draws the respawn panel from the times it is given and keeps no state of its own. `Draw` dims
 * the area, enters the panel's fitted design space, and shows two countdowns, a progress bar and
 * the button. The automatic delay only feeds its countdown and the bar; the caller has to act on
 * it.
 */
#include "ui/shell/RespawnPanelView.h"

#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalFrame.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {

bool RespawnPanelView::Draw(float availableWidth, float availableHeight, float elapsed, float manualDelay,
                            float autoDelay, std::string_view map) {
    constexpr Rect Panel{0, 0, Width, Height};
    constexpr GuiStyle Body = Theme::LabelStyle(14, false, Align::Center).Wrapped();

    // Comes before the scope, since the shade covers the caller's whole area and not just the
    // panel.
    Theme::Fill({0, 0, availableWidth, availableHeight}, Colors::Black.WithAlpha(0.44f));
    const GuiScope scope(DesignSpace(Fit(availableWidth, availableHeight), Width));
    NoticeLayer::Cover(Panel);
    Theme::Header(Panel, "GEMİN BATTI", fmt::format("HARİTA  •  {}", map));
    Theme::Plate({30, 116, 540, 62});
    LocalizedGUI::Label({44, 124, 512, 46}, "Güvenli bir koordinatta %20 gövde dayanıklılığıyla yeniden doğacaksın.",
                        Body);
    Countdown({30, 194, 262, 82}, "YENİDEN DOĞMA", Seconds(manualDelay - elapsed));
    Countdown({308, 194, 262, 82}, "OTOMATİK", Seconds(autoDelay - elapsed));
    Widgets::ProgressBar({30, 296, 540, 6}, Progress(elapsed, autoDelay), Theme::Surface, Theme::Gold);

    const bool ready = CanRespawn(elapsed, manualDelay);
    // Until the manual delay has passed the button is drawn disabled, with the waiting caption.
    const GuiEnabledIf enabled(ready);
    return Theme::Button({170, 334, 260, 44}, ready ? "YENİDEN DOĞ" : "HAZIRLANIYOR...", ready, 16);
}

Rect RespawnPanelView::Fit(float width, float height) {
    return Theme::Fit(width, height, Width, Height);
}
// Rounds up, so that 1.8 seconds left read as 2 and 0 appears only once the time is over.
int RespawnPanelView::Seconds(float remaining) {
    return std::max(0, Math::CeilToInt(remaining));
}
float RespawnPanelView::Progress(float elapsed, float autoDelay) {
    // No delay counts as complete, which also avoids dividing by zero.
    return autoDelay <= 0 ? 1 : Math::Clamp01(elapsed / autoDelay);
}

void RespawnPanelView::Countdown(const Rect& rect, std::string_view label, int seconds) {
    Theme::Plate(rect);
    Theme::Text(rect.Sub(14, 8, rect.width - 28, 24), label, 12, true, Theme::Muted, Align::Center);
    Theme::Text(rect.Sub(14, 33, rect.width - 28, 34), fmt::format("{} SANİYE", seconds), 25, true, Theme::Gold,
                Align::Center);
}

}
