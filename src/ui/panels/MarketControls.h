#pragma once

#include "engine/core/Rect.h"
#include "ui/shell/SimplePanelTheme.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Galeborne::UI {

namespace MarketStyle {

inline constexpr GuiStyle Title = Skin::None.Sized(21).Bold().Aligned(Align::Center).Colored(Theme::Ivory);
inline constexpr GuiStyle Label = Skin::Label.Sized(14).Wrapped().Colored(Theme::Ivory);
inline constexpr GuiStyle Centred = Label.Bold().Aligned(Align::Center);
inline constexpr GuiStyle CardTitle = Label.Sized(15).Bold().Wrapped(false).Colored({1, 0.78f, 0.25f, 1});

inline constexpr int ActionSize = 14;
inline constexpr Color BuyFill{0.55f, 0.31f, 0.07f, 1};
inline constexpr Color ChooseFill{0.18f, 0.3f, 0.32f, 1};
inline constexpr Color CancelFill{0.3f, 0.2f, 0.1f, 1};

/// A button's caption, without a background of its own.
constexpr GuiStyle Caption(int size) {
    return Skin::None.Sized(size)
        .Bold()
        .Aligned(Align::Center)
        .Colored({0.94f, 0.86f, 0.7f, 1})
        .Colored(ControlState::Hover, Colors::White)
        .Colored(ControlState::Active, {1, 0.72f, 0.24f, 1});
}

}

/// The buttons and the quantity fields of the market window.
class MarketControls {
public:
    /// For a window that has just opened: the press that opened it does nothing in it.
    void Reset();
    /// Call at the start of every GUI pass, before anything is drawn.
    void BeginPass();
    /// The press that is going on belongs to something else than a button.
    void ForgetPress() { pressedInWindow = false; }

    /// Fires on a click, and also when a press that began elsewhere in the window is released over it; once a frame.
    bool ReliableButton(Rect rect, std::string_view text, const GuiStyle& style, std::string_view tooltip = {});
    /// On a plate, and glowing under the pointer.
    bool AnimatedButton(Rect rect, std::string_view text, int size, Color fill = MarketStyle::BuyFill,
                        std::string_view tooltip = {});
    bool DangerButton(Rect rect, std::string_view text, int size);

    /// Draws the field that is known by this key and gives its amount, which starts at 1.
    int QuantityTextField(const std::string& key, Rect rect);
    void EndEditing() { activeQuantityKey.clear(); }
    /// Digits are appended up to four, a backspace removes one, anything else is ignored.
    static std::string EditQuantityBuffer(std::string buffer, std::string_view input, bool replace);

private:
    void Type(std::string_view input);

    bool pressedInWindow = false;
    int64_t fallbackClickFrame = -1;

    std::map<std::string, int, std::less<>> productAmounts;
    std::string activeQuantityKey;
    std::string quantityBuffer;
    bool replaceQuantityOnNextInput = false;
};

}
