#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/GuiTransform.h"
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
    enum class Link { Fleet, Logbook, Spy, Skills, Bonuses, Party, LoginRewards, Settings, SafeExit };

    static constexpr float LogoutSeconds = 10;
    static constexpr std::string_view ExitCancelled = "Çıkış iptal edildi.";

    void OnCreate() override;
    void OnLateFrame() override;
    void OnGui() override;
    void OnDisable() override;

    void OpenOn(Page newPage);
    void HandleEscape();
    void HandleEscGridAction(Link link);
    void WaitForKey(std::optional<GameAction> action);
    void OnSignedOut();

    void BeginLogout(bool quit);
    void WatchLogout();
    void CancelLogout(std::string_view reason);
    void CompleteLogout();

    // SettingsHud.Menu.cpp
    void DrawCaptainDropdown();
    void DrawCountdown();
    void DrawProfilePageV2();

    // SettingsHud.Settings.cpp
    void DrawSettingsPage();
    void SelectSettingsTab(int index);
    void DrawSettingsFooter();
    void DrawControls();
    void DrawOtherSettings();
    void DrawDisplaySettings();
    void DrawSoundSettings();
    void DrawAccount();
    void CaptureRebind();

    static inline bool open = false;
    static inline bool logoutActive = false;

    Page page = Page::Dropdown;
    int tab = 0;
    /// The action whose new key is being captured.
    std::optional<GameAction> waitingFor;
    std::optional<GuiTransform> pageSpace;
    std::string status;

    Handle<Combat::Damageable> health;
    /// Unscaled time.
    float logoutEnds = 0;
    Vec3 logoutStart{};
    float lastHealth = 0;
    bool quitAfter = false;
};

}
