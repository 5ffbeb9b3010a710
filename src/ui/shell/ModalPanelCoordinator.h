#pragma once

#include <functional>

namespace Galeborne {
class Component;
class Entity;
}

namespace Galeborne::UI {

/// Keeps one modal window open at a time. `owner` is the player's ship, `except` the window that asks; either may
/// be null.
class ModalPanelCoordinator {
public:
    static constexpr int ModalDepth = -12000;
    /// In front of every window, the captain's menu and the navigation bar: for a dialog that holds the whole game,
    /// such as the lost connection's.
    static constexpr int BlockingDialogDepth = ModalDepth - 400;

    static void CloseOthers(Entity* owner, const Component* except = nullptr);
    /// Also true while the opening film plays, and while a blocking dialog shows.
    static bool HasOtherOpen(Entity* owner, const Component* except = nullptr);
    static bool ShouldHidePersistentHud(Entity* owner);
    /// Whether a window may open now, however it opens: by its key, by a button of the HUD or by itself. Not while
    /// the captain menu or the safe exit holds the screen, since the menu, which no window closes, would lie over it,
    /// nor while a blocking dialog shows. A window may always close.
    static bool MayOpenWindow();

    /// A dialog that holds the whole game while `shown` says so, drawn at `BlockingDialogDepth`. While one shows, no
    /// window opens, no shortcut or button of the navigation bar answers, and the battle HUD hides. It counts for as
    /// long as the dialog lives.
    static void AddBlockingDialog(const Component& dialog, std::function<bool()> shown);
    static bool BlockingDialogShown();

    static void CloseOthers(Entity& owner, const Component* except = nullptr) { CloseOthers(&owner, except); }
    static bool HasOtherOpen(Entity& owner, const Component* except = nullptr) { return HasOtherOpen(&owner, except); }
    static bool ShouldHidePersistentHud(Entity& owner) { return ShouldHidePersistentHud(&owner); }
};

}
