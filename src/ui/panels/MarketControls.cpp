/*
 * Handles button presses and typed quantities for a window that is redrawn on every GUI event.
 * BeginPass has to run first: it notes whether a press started in the window and feeds keys to the
 * active field, so the fields drawn later already show the new amount. Buttons then use up that
 * press, and a press on a field cancels it.
 */
#include "ui/panels/MarketControls.h"

#include "combat/rules/MarketBalanceRules.h"
#include "engine/core/Clock.h"
#include "engine/text/Text.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
namespace {

constexpr size_t QuantityDigits = 4;
constexpr GuiStyle QuantityStyle = Theme::LabelStyle(13, true, Align::Center).Colored({0.96f, 0.88f, 0.7f, 1});

// Looks at rawType, which still tells the kind of event after a control has marked it as Used.
bool IsLeftButton(GuiEventType type) {
    return Gui::Event().rawType == type && Gui::Event().button == MouseButton::Left;
}

void DrawGlowingPlate(Rect rect, Color fill, Color glow) {
    const bool over = Gui::Enabled() && Gui::IsOver(rect);
    Theme::Plate(rect, false, over);
    Gui::Fill(rect.Inset(1), fill.WithAlpha(Gui::Enabled() ? 0.85f : 0.12f));
    if (Gui::Enabled()) {
        Trim::Sheen(rect, Theme::Ivory);
        Gui::Outline(rect, Trim::Brass);
    }
    // Swings between 0.10 and 0.80 of the glow's own alpha, a little more than once a second.
    const auto pulse = float(0.45 + 0.35 * std::sin(5.5 * Clock::RealTime()));
    if (over) Gui::Fill(rect.Inset(3), glow.WithAlpha(glow.a * pulse));
}

}

void MarketControls::Reset() {
    ForgetPress();
    EndEditing();
}

void MarketControls::BeginPass() {
    const GuiEvent& event = Gui::Event();
    if (IsLeftButton(GuiEventType::MouseDown)) {
        // A press that something else has already used does not count, so no button here fires on
        // its release. Editing ends on every left press; if the press is on a field,
        // QuantityTextField starts it again later in the pass.
        pressedInWindow = event.type != GuiEventType::Used;
        EndEditing();
    }
    if (activeQuantityKey.empty()) return;
    if (Gui::TakeKey(Key::Return))
        EndEditing();
    else if (Gui::TakeKey(Key::Backspace))
        Type("\b");
    else if (event.type == GuiEventType::Text)
        Type(event.text);
}

bool MarketControls::ReliableButton(Rect rect, std::string_view text, const GuiStyle& style, std::string_view tooltip) {
    const bool clicked = LocalizedGUI::Button(rect, text, style, tooltip);
    const bool released = IsLeftButton(GuiEventType::MouseUp) && Gui::Enabled() && Gui::IsOver(rect);
    // One release can satisfy both tests or reach two buttons, so the frame number lets only one
    // of them fire in a frame.
    if (!(clicked || released) || !pressedInWindow || fallbackClickFrame == Clock::FrameCount()) return false;
    fallbackClickFrame = Clock::FrameCount();
    ForgetPress();
    return true;
}

bool MarketControls::AnimatedButton(Rect rect, std::string_view text, int size, Color fill, std::string_view tooltip) {
    DrawGlowingPlate(rect, fill, {1, 0.67f, 0.12f, 0.28f});
    return ReliableButton(rect, text, MarketStyle::Caption(size), tooltip);
}

bool MarketControls::DangerButton(Rect rect, std::string_view text, int size) {
    DrawGlowingPlate(rect, {0.6f, 0.12f, 0.02f, 1}, {1, 0.22f, 0.08f, 0.32f});
    Gui::Outline(rect, {0.75f, 0.3f, 0.25f, 1});
    return ReliableButton(rect, text, MarketStyle::Caption(size));
}

int MarketControls::QuantityTextField(const std::string& key, Rect rect) {
    // Inserts 1 for a new key and leaves an amount entered earlier as it is.
    const int amount = productAmounts.try_emplace(key, 1).first->second;
    if (Gui::PressedIn(rect)) {
        activeQuantityKey = key;
        quantityBuffer = std::to_string(amount);
        // The first input replaces the old number instead of extending it: 1 followed by typing 5
        // gives 5, not 15.
        replaceQuantityOnNextInput = true;
        ForgetPress();
    }

    const bool active = key == activeQuantityKey;
    Widgets::Well(rect, active ? Theme::Selected : Theme::Background, active ? Theme::Gold : Trim::DarkBrass);
    if (active)
        Gui::Label(rect, quantityBuffer + "|", Gui::Legible(QuantityStyle.Colored(Colors::White)));
    else
        Gui::Label(rect, std::to_string(amount), Gui::Legible(QuantityStyle));
    return amount;
}

void MarketControls::Type(std::string_view input) {
    quantityBuffer = EditQuantityBuffer(quantityBuffer, input, std::exchange(replaceQuantityOnNextInput, false));
    // The buffer may differ from the stored amount: a typed 0 stays visible while editing but is
    // stored as 1. If the text does not parse, the last amount stays.
    if (const auto typed = Text::ParseInt(quantityBuffer))
        productAmounts[activeQuantityKey] = Math::Clamp(*typed, 1, Combat::MarketBalanceRules::MaximumAmount);
}

std::string MarketControls::EditQuantityBuffer(std::string buffer, std::string_view input, bool replace) {
    // Clearing comes before the input is read, so a backspace as the first input empties the whole
    // field.
    if (replace) buffer.clear();
    for (const char typed : input) {
        if (typed == '\b' && !buffer.empty()) buffer.pop_back();
        if (typed >= '0' && typed <= '9' && buffer.size() < QuantityDigits) buffer += typed;
    }
    return buffer;
}

}
