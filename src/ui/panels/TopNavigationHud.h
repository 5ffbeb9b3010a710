#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "ui/shell/NavigationGlyphs.h"

namespace Galeborne::UI {

class SettingsHud;
class WealthHud;

/// The strip across the top of the desktop screen: the captain's money and a button for each window.
class TopNavigationHud : public Component {
public:
    /// Does not look at the platform, although a phone never draws the bar.
    static bool IsVisible();
    /// In pixels.
    static float ReservedHeight();
    static bool BlocksPointer();

    /// Whether the action's window is the one that is open.
    [[nodiscard]] bool Active(CaptainNavigation action) const;
    /// Opens the action's window, or closes it when it is open.
    void Activate(CaptainNavigation action);

    void OnEnable() override;
    void OnGui() override;
    void OnDisable() override;

private:
    /// The windows that the buttons open, on the captain's ship.
    struct Windows {
        const SettingsHud* settings;
        const WealthHud* wealth;
    };

    [[nodiscard]] static bool Active(CaptainNavigation action, const Windows& windows);
    [[nodiscard]] static bool CanSwitch(const SettingsHud* settings);
    void OpenWindow(CaptainNavigation action, SettingsHud& settings);
    void DrawBar(float pixelWidth, float pixelHeight);
    void DrawMoney(Rect box) const;
    void DrawButton(CaptainNavigation action, Rect rect, bool labelled, const Windows& windows);
};

}
