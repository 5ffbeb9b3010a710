#include "quests/QuestToast.h"

#include "engine/core/Clock.h"
#include "engine/gui/Gui.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/SimplePanelTheme.h"

namespace Galeborne::Quests {
using namespace UI;

namespace {

constexpr float ShortestSeconds = 0.1f;
constexpr float FadeInSeconds = 0.3f;
constexpr float FadeOutSeconds = 0.5f;
constexpr float UsualTop = 46;
constexpr float SlideDistance = 12;
constexpr float MaximumWidth = 760;
constexpr float PlateMargin = 16;
constexpr int OverWindowDepth = ModalPanelCoordinator::ModalDepth - 50;
constexpr Color Shade{0, 0.03f, 0.05f, 0.62f};
constexpr GuiStyle ToastStyle = Skin::None.Sized(18).Bold().Aligned(Align::Top).Wrapped().Colored(Colors::White);

}

void QuestToast::Show(std::string_view message, float duration) {
    toastMessage = message;
    toastStartedAt = Clock::PreciseUnscaledTime();
    toastUntil = toastStartedAt + std::max(duration, ShortestSeconds);
}

bool QuestToast::IsShowing() const {
    return !toastMessage.empty() && Clock::PreciseUnscaledTime() < toastUntil;
}

void QuestToast::Draw(float top, bool overWindow) const {
    if (!IsShowing()) return;
    const double now = Clock::PreciseUnscaledTime();
    const float fadeIn = Math::Clamp01(float(now - toastStartedAt) / FadeInSeconds);
    const float fadeOut = Math::Clamp01(float(toastUntil - now) / FadeOutSeconds);
    const float slide = 1 - std::pow(1 - fadeIn, 3.0f);

    const std::string text = GameLocalization::TranslatePieces(toastMessage);
    const float width = std::min(ResponsiveHud::Width() - 30, MaximumWidth);
    const Rect rect((ResponsiveHud::Width() - width) / 2, std::max(top, UsualTop) + SlideDistance * slide, width,
                    Gui::MeasureHeight(text, ToastStyle, width));

    const GuiScope scope;
    Gui::SetTint(Colors::White.WithAlpha(std::min(fadeIn, fadeOut)));
    const Rect plate = Rect::Centered(rect.Center(), std::min(Gui::Measure(text, ToastStyle).x, width), rect.height)
                           .Inset(-PlateMargin, -PlateMargin / 2);
    if (overWindow) {
        Gui::SetDepth(OverWindowDepth);
        Theme::Frame(plate);
    } else {
        // White letters are lost on sand and among the sea's glints.
        Gui::Fill(plate, Shade, PlateMargin / 2);
    }
    Gui::Label(rect, text, ToastStyle);
}

}
