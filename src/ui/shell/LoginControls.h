#pragma once

#include "engine/gui/Gui.h"

namespace Galeborne::UI {

/// The text styles of the login screen.
struct LoginStyles {
    GuiStyle loginHeading, loginSectionHeading, loginOrnateHeading, loginBrandHeading, brandSplashTitle,
        brandSplashSubtitle;
    GuiStyle loginBody, loginCaption, loginTiny, loginOrnateValue, loginOrnateStatus;
    GuiStyle loginInput, loginOrnateInput;
    GuiStyle loginAction, loginSecondary, loginOrnateAction;

    /// Made on first use, when the fonts can be loaded.
    static const LoginStyles& Get();
};

/// The login screen's own controls. Their texts are translated.
class LoginControls {
public:
    static void DrawCard(const Rect& rect, float titleHeight = 0);
    static bool DrawButton(const Rect& rect, std::string_view text, bool primary = false);
    /// Only the engraved caption: the panel's picture shows the button.
    static bool DrawOrnateButton(const Rect& rect, std::string_view text);
    /// `hitWidth` reaches from the box's left edge over the caption. Returns the new value.
    static bool DrawCheck(const Rect& box, bool value, std::string_view caption, float hitWidth);
    static float DrawAudioSlider(float y, std::string_view caption, float value);
};

}
