/*
 * Builds and paints one row of a picker. OnCreate makes the labels once, Show puts an entry's
 * words into them only when the entry has changed, and Draw sets them out in whatever rectangle
 * the caller gives. Draw can run in every GUI pass: it asks the drag source on the same object for
 * a click first and paints only in the painting pass.
 */
#include "ui/hud/SelectionRow.h"

#include "ui/hud/HudDrawing.h"
#include "ui/hud/QuickItem.h"
#include "ui/hud/QuickSlotDragSource.h"
#include "ui/hud/SelectionStyle.h"
#include "ui/shell/LocalizedCanvasText.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {
namespace {

using namespace SelectionStyle;

constexpr float IconAreaWidth = 44;
constexpr Rect IconArea{3, 3, IconAreaWidth, 48};
constexpr float IconSize = 38;
constexpr float AmountAreaWidth = 64;
constexpr float Spacing = 4;

constexpr Color IconWell{0.025f, 0.03f, 0.027f, 0.98f};
constexpr Color DetailInk{0.78f, 0.75f, 0.67f, 1};
constexpr Color StateInk{0.68f, 0.76f, 0.74f, 1};
constexpr Color Highlighted{1, 0.9f, 0.66f, 0.07f};
constexpr Color Pressed{0.75f, 0.62f, 0.4f, 0.16f};

}

void SelectionRow::OnCreate() {
    Owner().Add<QuickSlotDragSource>();
    lines = {&AddText(Owner(), "Name", Heading), &AddText(Owner(), "Detail", Line.Sized(9).Colored(DetailInk)),
             &AddText(Owner(), "State", Line.Sized(9))};
    amountText = &AddText(Owner(), "AmountText", Line.Sized(10).Bold().Aligned(Align::BottomRight));
}

void SelectionRow::Show(SelectionEntry value) {
    // The row keeps name, detail and state as views and compares them again at the next call, so
    // the text they point to has to outlive the entry held here.
    if (entry == value) return;
    entry = std::move(value);
    Owner().Ensure<QuickSlotDragSource>().Configure(entry.itemId);
    LocalizedCanvasText::Bind(*lines[0], std::string(entry.name));
    LocalizedCanvasText::Bind(*lines[1], std::string(entry.detail));
    LocalizedCanvasText::Bind(*lines[2], std::string(entry.state));
    lines[2]->SetStyle(lines[2]->Style().Colored(entry.stateLit ? BronzeLight : StateInk));
    amountText->SetText(entry.amount);
}

bool SelectionRow::Draw(const Rect& rect, const LineHeights& lineHeights) {
    auto& dragSource = Owner().Ensure<QuickSlotDragSource>();
    const bool clicked = dragSource.TakeClick(rect);
    // The click is taken before this test, because outside the painting pass it is all that Draw
    // has to report.
    if (!Gui::IsPainting()) return clicked;

    const GuiScope scope;
    Gui::SetTint(Colors::White.WithAlpha(dragSource.Alpha()));
    Gui::Fill(rect, RowWood);
    Trim::Sheen(rect, Trim::Brass);
    if (Gui::IsOver(rect)) Gui::Fill(rect, dragSource.IsPressed() ? Pressed : Highlighted);
    if (entry.selected)
        Gui::Outline(rect, BronzeLight);
    else
        Gui::Fill(rect.Sub(0, rect.height - 1, rect.width, 1), Bronze.WithAlpha(0.5f));

    const Rect iconArea = IconArea.Moved(rect.x, rect.y);
    Gui::Fill(iconArea, IconWell);
    Gui::Outline(iconArea, Bronze);
    HudDrawing::Icon(Rect::Centered(iconArea.Center(), IconSize, IconSize), QuickItem::Icon(entry.itemId));

    const Rect amountArea{rect.Right() - Spacing - AmountAreaWidth, iconArea.y, AmountAreaWidth, iconArea.height};
    // Starts as a line of no height, so the first step stays at the icon's top and each later one
    // drops by the height before it: with heights 18, 14 and 12 in a row at y 0, the lines lie at
    // 3, 21 and 35.
    Rect line = Rect::FromEdges(iconArea.Right() + Spacing, iconArea.y, amountArea.x - Spacing, iconArea.y);
    for (size_t index = 0; index < lines.size(); ++index) {
        line = line.Sub(0, line.height, line.width, lineHeights[index]);
        lines[index]->Draw(line);
    }
    amountText->Draw(amountArea.Inset(2, 3));
    return false;
}

}
