#pragma once

#include <string>
#include <string_view>

namespace Galeborne::Quests {

/// The one-line notice at the top of the screen. A new one replaces the last; there is no queue.
class QuestToast {
public:
    void Show(std::string_view message, float duration);
    /// Lets the toast fade out now, if it would stay longer.
    void End();
    [[nodiscard]] bool IsShowing() const;
    [[nodiscard]] const std::string& Message() const { return toastMessage; }
    /// Draws in HUD units, no higher than `top` and beside an open window where there is room. Over a window it
    /// brings a plate of its own.
    void Draw(float top) const;

private:
    std::string toastMessage;
    double toastStartedAt = 0;
    double toastUntil = 0;
};

}
