/*
 * Runs a floating list of items that can be moved, locked, scrolled and clicked. SetVisible opens
 * it at its stored place, OnFrame keeps the rows in step with the market and decides when to
 * close, and OnGui draws the panel and handles the current GUI event. The place is kept as an
 * anchor, counted from the middle of the canvas's bottom edge with y upwards, and is clamped
 * whenever it is used. A click on a row goes to QuickItem::Use.
 */
#include "ui/hud/SelectionPanel.h"

#include "combat/MarketSystem.h"
#include "engine/core/Clock.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiScrollView.h"
#include "ui/hud/QuickItem.h"
#include "ui/hud/SelectionStyle.h"
#include "ui/shell/HudLayoutPreferences.h"
#include "ui/shell/LocalizedCanvasText.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/NoticeLayer.h"
#include "ui/shell/ResponsiveHud.h"
#include "ui/shell/Shortcuts.h"
#include "ui/shell/Trim.h"

namespace Galeborne::UI {
namespace {

using namespace SelectionStyle;

// In front of both HUD layouts, behind the modal windows.
constexpr int PickerDepth = ModalPanelCoordinator::ModalDepth + 2;
constexpr Vec2 SmallestCanvas{640, 560};
constexpr float Border = 2;
constexpr float ButtonSize = 26;
constexpr float ScrollStep = 24;
/// Of the rows' details, which the touch layout's smallest text sets the canvas's scale by.
constexpr float SmallestLine = 9;
constexpr Color ButtonWood{0.11f, 0.085f, 0.05f, 1};
constexpr Color ListWell{0.02f, 0.018f, 0.015f, 0.98f};
constexpr GuiStyle HeaderButton = Skin::None.Bold()
                                      .Aligned(Align::Center)
                                      .Colored(BronzeLight)
                                      .Filled(ButtonWood)
                                      .Bordered(Bronze)
                                      .Bordered(ControlState::Hover, BronzeLight);

}

void SelectionPanel::OnCreate() {
    panelCanvas = &Owner().Add<Canvas>();
    panelCanvas->smallestSize = SmallestCanvas;
    panelCanvas->depth = PickerDepth;
    title = &AddText(Owner(), "Title", Heading);
    LocalizedCanvasText::Bind(*title, std::string(look.title));
    HudLayoutPreferences::ResetRequested.Subscribe(this, &SelectionPanel::RestoreDefaultLayout);
}

void SelectionPanel::Bind(Combat::MarketSystem* source) {
    market = source;
}

// Closing drops a drag in progress without saving it, and raises Closed on each call with false,
// even if the panel was closed before.
void SelectionPanel::SetVisible(bool visible) {
    open = visible;
    drag.reset();
    if (!visible) return Closed.Raise();
    FollowLayout();
    // Read on every opening: the stored place is a share of a canvas that may have changed its size since.
    position = HudLayoutPreferences::LoadAnchoredPosition(look.layoutId, look.defaultPosition, panelCanvas->Size());
    // Remembered so that the press which opened the panel is not taken by OnFrame, in the same
    // frame, for a press outside it.
    openedFrame = Clock::FrameCount();
    RefreshRows();
}

// Rows are reused, so that a change of stock does not end the drag of one of them.
void SelectionPanel::RefreshRows() {
    // Without a market the list is empty and the loop below removes every row.
    std::vector<SelectionEntry> entries = market ? Entries(*market) : std::vector<SelectionEntry>();
    // The row's entity is destroyed in the body, before pop_back drops the pointer that leads to
    // it.
    for (; generatedRows.size() > entries.size(); generatedRows.pop_back()) generatedRows.back()->Owner().Destroy();
    while (generatedRows.size() < entries.size())
        generatedRows.emplace_back(&Scene::Create("Row", &Owner()).Add<SelectionRow>());
    // Both lists have the same length by now, so each row has its entry and each entry is moved
    // from once.
    for (size_t index = 0; index < generatedRows.size(); ++index) generatedRows[index]->Show(std::move(entries[index]));
}

// An empty list still gets the height of one row. Past maximumHeight the panel stops growing and
// DrawList scrolls instead.
float SelectionPanel::Height() const {
    const float list = SelectionRow::RowHeight * static_cast<float>(std::max<size_t>(generatedRows.size(), 1));
    return std::min(HeaderHeight + list + 2 * Border, look.maximumHeight);
}

// Keeps the whole panel on the canvas. A panel of 300 by 400 on a canvas of 1000 by 700 leaves
// room of 700 by 300, so x may run from -350 to 350 and y from 0 to 300. A canvas smaller than the
// panel leaves no room and pins the anchor to 0.
Vec2 SelectionPanel::ClampToCanvas(Vec2 point) const {
    const Vec2 room = glm::max(panelCanvas->Size() - Vec2(PanelWidth, Height()), 0.f);
    return glm::clamp(point, Vec2(-room.x / 2, 0), Vec2(room.x / 2, room.y));
}

// Turns the anchor, whose y grows upwards, into a GUI rectangle, whose y grows downwards. With the
// sizes above, an anchor of (0, 0) puts the top left corner at (350, 300).
Rect SelectionPanel::PanelRect() const {
    const Vec2 canvas = panelCanvas->Size();
    const Vec2 anchor = ClampToCanvas(position);
    return {glm::round(Vec2((canvas.x - PanelWidth) / 2 + anchor.x, canvas.y - anchor.y - Height())),
            Vec2(PanelWidth, Height())};
}

// On a phone the canvas grows with the HUD, so that the details can be read and the buttons hit.
void SelectionPanel::FollowLayout() {
    // With a smallest text of 13.5 the scale is at least 13.5 / 9 = 1.5.
    panelCanvas->smallestScale = ResponsiveHud::SmallestText() / SmallestLine;
}

void SelectionPanel::OnFrame() {
    if (!open) return;
    FollowLayout();
    // Has to come before PanelRect is asked about the pointer, since the number of rows sets the
    // panel's height.
    RefreshRows();
    const bool pressedOutside = Input::Pressed(MouseButton::Left) && Clock::FrameCount() > openedFrame &&
                                !PanelRect().Contains(panelCanvas->FromScreen(Input::Pointer()));
    // The lock holds the panel open against presses outside it, but not against Escape.
    if (Shortcuts::TakeEscape() || (pressedOutside && !locked)) SetVisible(false);
}

void SelectionPanel::OnGui() {
    if (!open) return;
    FollowLayout();
    panelCanvas->Apply();
    const Rect panel = PanelRect();
    const Rect inner = panel.Inset(Border);
    Gui::Fill(panel, DeepWood);
    Trim::Rail(panel);
    DrawHeader(inner.Sub(0, 0, inner.width, HeaderHeight));
    DrawList(inner.Sub(0, HeaderHeight, inner.width, inner.height - HeaderHeight));
    NoticeLayer::Cover(panel);
    // Comes last, so that buttons, header and rows have had their chance at the press. What is
    // left is used up here and does not reach whatever lies behind the panel.
    if (Gui::PressedIn(panel)) Gui::UseEvent();
}

void SelectionPanel::DrawHeader(const Rect& header) {
    const Rect closeButton = header.Sub(header.width - ButtonSize - Border, Border, ButtonSize, ButtonSize);
    const Rect lockButton = closeButton.Moved(-ButtonSize - Border, 0);
    Gui::Fill(header, HeaderWood);
    Trim::Sheen(header, Trim::Brass);
    Gui::Fill(header.Sub(0, header.height - 1, header.width, 1), Oxide);
    title->Draw(Rect::FromEdges(header.x + 7, header.y, lockButton.x - Border, header.Bottom()));

    const GuiStyle lock = locked ? HeaderButton.Filled(BronzeLight).Colored(ButtonWood) : HeaderButton;
    if (Gui::Button(lockButton, "◆", lock.Sized(11))) ToggleLock();
    if (Gui::Button(closeButton, "X", HeaderButton.Sized(20))) SetVisible(false);
    // Called after the buttons, which lie inside the header and must be offered the press first.
    DragByHeader(header);
}

void SelectionPanel::DragByHeader(const Rect& header) {
    // Starts from the clamped anchor, which is where the panel is seen. The raw position may lie
    // outside the canvas, and the panel would then lag behind the pointer.
    if (Gui::PressedIn(header)) drag = HeaderDrag{Gui::Pointer(), ClampToCanvas(position)};
    const GuiEvent& event = Gui::Event();
    const bool released = event.rawType == GuiEventType::MouseUp && event.button == MouseButton::Left;
    if (!drag || (!released && event.type != GuiEventType::MouseDrag)) return;

    // Measured from the start of the drag, so clamping on the way adds up no error. The y is
    // negated because the pointer's grows downwards: 30 right and 10 down changes the anchor by
    // (30, -10).
    position = ClampToCanvas(drag->dragStartPosition + (Gui::Pointer() - drag->dragStartMouse) * Vec2(1, -1));
    if (!released) return;
    drag.reset();
    // Saved on release only, so a drag does not write the preference at each movement.
    HudLayoutPreferences::SaveAnchoredPosition(look.layoutId, position, panelCanvas->Size());
}

void SelectionPanel::DrawList(const Rect& viewport) {
    const GuiScrollBar bar{.track = viewport.Sub(viewport.width - 3, 0, 3, viewport.height),
                           .viewHeight = viewport.height,
                           .contentHeight = SelectionRow::RowHeight * static_cast<float>(generatedRows.size())};
    if (Gui::Event().type == GuiEventType::Wheel && Gui::IsOver(viewport)) {
        scroll += Gui::Event().wheel * ScrollStep;
        Gui::UseEvent();
    }
    // Clamped on every call, not just after the wheel, because the list may have become shorter
    // since.
    scroll = std::clamp(scroll, 0.f, bar.Range());
    Gui::Fill(viewport, ListWell);
    {
        // Makes the viewport's corner the origin for the rows. The block ends the group before the
        // scroll bar is drawn, whose track is in the outer coordinates.
        const GuiGroup group(viewport);
        Rect rect{0, -scroll, viewport.width, SelectionRow::RowHeight};
        for (const auto& row : generatedRows) {
            const std::string& item = row->Entry().itemId;
            // The tests run from left to right: a row must be clicked before its item is used, and
            // a failed use leaves the panel open. SetVisible(false) does not itself change
            // generatedRows, so the loop can go on.
            if (row->Draw(rect, look.lineHeights) && market && QuickItem::Use(item, *market) && ClosesOn(item))
                SetVisible(false);
            rect.y += rect.height;
        }
    }
    // A range of 0 means that all rows fit, and no thumb is shown.
    if (bar.Range() > 0) Gui::Fill(bar.Thumb(scroll), BronzeLight);
}

}
