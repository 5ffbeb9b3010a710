/*
 * Shows one timed message that slides down while fading in, then fades out. Show and End only set
 * times on the unscaled clock; Draw derives opacity and position from them on each call, so
 * nothing needs a per-frame update.
 */
#include "quests/QuestToast.h"

#include "engine/core/Clock.h"
#include "engine/gui/Gui.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::Quests {
using namespace UI;

namespace {

constexpr float ShortestSeconds = 0.1f;
constexpr float FadeInSeconds = 0.3f;
constexpr float FadeOutSeconds = 0.5f;
constexpr float UsualTop = 46;
constexpr float SlideDistance = 12;
constexpr float MaximumWidth = 760;
constexpr float PlateMargin = 8;
constexpr int OverWindowDepth = ModalPanelCoordinator::ModalDepth - 50;
constexpr GuiStyle ToastStyle = Skin::None.Sized(18).Bold().Aligned(Align::Top).Wrapped().Colored(Colors::White);

}

void QuestToast::Show(std::string_view message, float duration) {
    toastMessage = message;
    toastStartedAt = Clock::PreciseUnscaledTime();
    // A zero or negative duration still gives a tenth of a second.
    toastUntil = toastStartedAt + std::max(duration, ShortestSeconds);
}

void QuestToast::End() {
    // The minimum means End can never prolong a toast, however often it is called.
    toastUntil = std::min(toastUntil, Clock::PreciseUnscaledTime() + FadeOutSeconds);
}

bool QuestToast::IsShowing() const {
    return !toastMessage.empty() && Clock::PreciseUnscaledTime() < toastUntil;
}

void QuestToast::Draw(float top) const {
    if (!IsShowing()) return;
    const double now = Clock::PreciseUnscaledTime();
    const float fadeIn = Math::Clamp01(float(now - toastStartedAt) / FadeInSeconds);
    const float fadeOut = Math::Clamp01(float(toastUntil - now) / FadeOutSeconds);
    // Starts fast and settles gently: halfway through the fade-in the toast has covered 0.875 of
    // the way, 10.5 of 12 units.
    const float slide = 1 - std::pow(1 - fadeIn, 3.0f);

    const std::string text = GameLocalization::TranslatePieces(toastMessage);
    const float width = std::min(ResponsiveHud::Width() - 30, MaximumWidth);
    // It is the plate, which reaches beyond the text, that must keep off a window.
    const float reach = 2 * PlateMargin;
    // On a HUD 1000 wide the text gets 760 and the requested area 792, 16 more on each side. The
    // inset below takes that margin off again, and the height callback subtracts it before
    // measuring.
    const Rect wanted((ResponsiveHud::Width() - width) / 2 - reach, std::max(top, UsualTop) + SlideDistance * slide,
                      width + 2 * reach, 0);
    const Rect rect = NoticeLayer::Place(wanted, [&](float at) {
                          return Gui::MeasureHeight(text, ToastStyle, at - 2 * reach);
                      }).Inset(reach, 0);
    const std::optional<Rect> window = NoticeLayer::Covered();

    const GuiScope scope;
    // The weaker fade wins, so only a toast of at least 0.8 seconds reaches full opacity.
    Gui::SetTint(Colors::White.WithAlpha(std::min(fadeIn, fadeOut)));
    // The plate hugs a short text, while a wrapped one is limited to the width of the area.
    const Rect line =
        Rect::Centered(rect.Center(), std::min(Gui::Measure(text, ToastStyle).x, rect.width), rect.height);
    // In front of the window and of the shade that it casts on the rest of the screen.
    if (window) Gui::SetDepth(OverWindowDepth);
    if (window && rect.Overlaps(*window)) {
        Theme::Frame(line.Inset(-2 * PlateMargin, -PlateMargin));
    } else {
        Widgets::NoticePlate(line, PlateMargin);
    }
    Gui::Label(rect, text, ToastStyle);
}

}
