#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "ui/shell/GameAction.h"

#include <optional>
#include <string>

namespace Galeborne::Combat {
class Damageable;
}

namespace Galeborne::UI {

/// The captain menu: its drop-down, its settings and profile pages, the last word on Escape, and the safe exit.
class SettingsHud : public Component {
public:
    static bool IsOpen() { return open; }
    static void SetIsOpen(bool value) { open = value; }
    /// The menu or the exit countdown holds the screen.
    static bool BlocksPanelSwitch() { return open || logoutActive; }
    /// Some window holds back sailing and combat input.
    static bool BlocksGameplay();

    bool SettingsSubpageOpen() const { return page != Page::Dropdown || logoutActive; }
    bool IsShipProfileOpen() const { return open && page == Page::Profile; }
    bool IsSettingsPageOpen() const { return open && page == Page::Settings; }

    void OpenCaptainMenu();
    void OpenShipProfile();
    void OpenSettingsPage();
    void RequestSafeExit();
    /// Leaves unapplied settings as they are; to discard them, call `GameSettings::Load` first.
    void CloseForNavigation();

private:
    enum class Page { Dropdown, Settings, Profile };

    static inline bool open = false;
    static inline bool logoutActive = false;

    Page page = Page::Dropdown;
};

}
