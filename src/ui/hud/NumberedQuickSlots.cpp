/*
 * Holds one account's quick slots, mirrors their changes into the preferences, and draws and
 * handles them on the bar. FollowAccount has to run after a change of account, since drawing and
 * clicks work on whatever was loaded last. A press is remembered until its release, which then
 * counts as a use or a drop. Store does not save, so its callers save once after all their
 * changes.
 */
#include "ui/hud/NumberedQuickSlots.h"

#include "engine/io/Preferences.h"
#include "online/backend/GameSession.h"
#include "ui/hud/HudDrawing.h"
#include "ui/hud/HudStyle.h"
#include "ui/hud/QuickItem.h"
#include "ui/hud/QuickUseBarLayout.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

using Online::GameSession;

constexpr float DragDistance = 5;
constexpr Color StockPlate{0, 0, 0, 0.8f};

std::optional<int> SlotAt(const Rect& frame, Vec2 point) {
    for (int digit = 0; digit < NumberedQuickSlots::Count; ++digit)
        if (QuickUseBarLayout::NumberedQuickSlotRect(frame, digit).Contains(point)) return digit;
    return std::nullopt;
}

}

std::string NumberedQuickSlots::PreferenceKey(int digit) const {
    return fmt::format("Galeborne.QuickSlot.Account.{}.{}", quickSlotAccount, digit);
}

void NumberedQuickSlots::FollowAccount() {
    const std::string_view current = GameSession::IsAuthenticated() ? std::string_view(GameSession::PlayerId()) : "";
    if (current == quickSlotAccount) return;
    // Set before the loop, since PreferenceKey builds its keys from it. A press begun under the
    // former account is forgotten, or its release could act on the new one's slots.
    quickSlotAccount = current;
    press.reset();
    for (int digit = 0; digit < Count; ++digit)
        items[digit] = quickSlotAccount.empty() ? "" : Preferences::GetString(PreferenceKey(digit));
}

void NumberedQuickSlots::Store(int digit, std::string item) {
    if (quickSlotAccount.empty()) return;
    if (item.empty())
        Preferences::Remove(PreferenceKey(digit));
    else
        Preferences::SetString(PreferenceKey(digit), item);
    items[digit] = std::move(item);
}

void NumberedQuickSlots::UseNumberedQuickSlot(int digit, Combat::MarketSystem& market) const {
    if (digit >= 0 && digit < Count) QuickItem::Use(items[digit], market);
}

bool NumberedQuickSlots::Assign(std::string_view itemId, const Rect& frame, Vec2 point) {
    // Runs first so that the item goes to the current account. While signed out nothing is stored
    // and the result is false.
    FollowAccount();
    const auto digit = SlotAt(frame, point);
    if (!digit || quickSlotAccount.empty()) return false;
    Store(*digit, std::string(itemId));
    Preferences::Save();
    return true;
}

void NumberedQuickSlots::Drop(int source, std::optional<int> target) {
    if (target == source) return;
    // Copied before the target is overwritten. With A in slot 2 and B in slot 5, dropping 2 on 5
    // swaps them; an empty target makes it a move, and no target clears slot 2.
    std::string displaced = target ? items[*target] : "";
    if (target) Store(*target, items[source]);
    Store(source, std::move(displaced));
    Preferences::Save();
}

void NumberedQuickSlots::HandlePointer(const Rect& frame, Combat::MarketSystem& market) {
    const GuiEvent& event = Gui::Event();
    const Vec2 pointer = Gui::Pointer();
    if (event.button != MouseButton::Left) return;

    if (event.rawType == GuiEventType::MouseDown) {
        // The raw type is tested so that a press on another control, which may have used the
        // event, still ends an old press here.
        press.reset();
        const auto digit = SlotAt(frame, pointer);
        if (event.type == GuiEventType::Used || !digit || items[*digit].empty()) return;
        press = Press{*digit, pointer};
    } else if (press && event.type == GuiEventType::MouseDrag) {
        // Once past 5 units it stays a drag, so a return to the same slot does nothing instead of
        // using the item.
        press->dragging |= glm::distance(pointer, press->start) > DragDistance;
    } else if (press && event.rawType == GuiEventType::MouseUp) {
        if (press->dragging)
            Drop(press->digit, SlotAt(frame, pointer));
        else
            UseNumberedQuickSlot(press->digit, market);
        press.reset();
    } else {
        return;
    }
    Gui::UseEvent();
}

void NumberedQuickSlots::DrawNumberedQuickSlots(const Rect& frame, Combat::MarketSystem& market) {
    if (!Gui::IsPainting()) return HandlePointer(frame, market);
    for (int digit = 0; digit < Count; ++digit) {
        const std::string stock = QuickItem::QuickItemStock(items[digit], market);
        if (stock.empty()) continue;
        const Rect slot = QuickUseBarLayout::NumberedQuickSlotRect(frame, digit);
        HudDrawing::Icon(slot.Inset(3), QuickItem::Icon(items[digit]));
        const Rect label = slot.Sub(1, slot.height - 13, slot.width - 3, 12);
        Gui::Fill(Rect::Centered(label.Center(), Gui::Measure(stock, HudStyle::Key).x + 4, 9), StockPlate, 3);
        Gui::Label(label, stock, HudStyle::Key);
    }
}

}
