#include "ui/shell/Widgets.h"

#include "engine/gui/GuiGradient.h"
#include "engine/gui/GuiScrollView.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {
namespace {

constexpr Color BarShade{0.66f, 0.66f, 0.66f, 1};

}

void Widgets::Panel(const Rect& rect, Color fill, Color border, float thickness) {
    Gui::Fill(rect, fill);
    Trim::Sheen(rect, fill.r > fill.b ? Trim::Brass : Trim::Daylight);
    Gui::Outline(rect, border, thickness);
}

void Widgets::Well(const Rect& rect, Color fill, Color border, float thickness) {
    Gui::Fill(rect, fill);
    GuiGradient(rect.Sub(0, 0, rect.width, std::min(rect.height, 8.0f)), Colors::Black.WithAlpha(0.45f), Colors::Clear);
    Gui::Outline(rect, border, thickness);
}

void Widgets::ProgressBar(const Rect& rect, float fraction, Color track, Color fill) {
    Gui::Fill(rect, track);
    GuiGradient(rect.Sub(0, 0, rect.width * Math::Clamp01(fraction), rect.height), fill, fill * BarShade);
}

void Widgets::ShipBar(const Rect& rect, float fraction, Color fill) {
    Gui::Outline(rect.Inset(-1), Colors::Black.WithAlpha(0.75f));
    ProgressBar(rect, fraction, Colors::Black, fill);
}

void Widgets::NameBacking(const Rect& line) {
    Gui::Fill(line.Inset(-5, 2), {0.02f, 0.05f, 0.08f, 0.62f}, 4);
}

// White or gold letters are lost on sand, on foam and among the sea's glints.
void Widgets::NoticePlate(const Rect& text, float margin) {
    Gui::Fill(text.Inset(-2 * margin, -margin), {0, 0.03f, 0.05f, 0.62f}, margin);
}

void Widgets::FittedLabel(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize) {
    if (Gui::IsPainting()) FittedName(rect, GameLocalization::Translate(text), style, smallestSize);
}

void Widgets::FittedName(const Rect& rect, std::string_view text, const GuiStyle& style, int smallestSize) {
    if (!Gui::IsPainting()) return;
    GuiStyle fitted = style;
    const auto overflows = [&] {
        if (!style.wrap) return Gui::Measure(text, fitted).x > rect.width;
        return Gui::MeasureHeight(text, fitted, rect.width) > rect.height ||
               Gui::MeasureWidestWord(text, fitted) > rect.width;
    };
    while (fitted.size > smallestSize && overflows()) --fitted.size;
    Gui::Label(rect, text, fitted);
}

void Widgets::ScrollList(const Rect& view, Vec2& scroll, int rowCount, float rowPitch,
                         const std::function<void(int, float)>& drawRow, bool alwaysShowBar) {
    const GuiScrollView scrollView(view, scroll, {view.width, float(rowCount) * rowPitch}, alwaysShowBar);
    const int end = std::min(rowCount, Math::CeilToInt((scroll.y + view.height) / rowPitch));
    for (int row = Math::FloorToInt(scroll.y / rowPitch); row < end; ++row) drawRow(row, float(row) * rowPitch);
}

int Pager::PageCount() const {
    return std::max(1, Math::CeilToInt(double(total) / pageSize));
}
int Pager::FirstShown(int buttons) const {
    return std::max(0, std::min(page - buttons / 2, PageCount() - buttons));
}

}
