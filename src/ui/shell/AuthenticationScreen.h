/*
 * Declares the component that signs a player in. Its account text, flags and pictures live in
 * members, so the desktop and the mobile drawing methods work on one shared state rather than
 * passing it along. Requests are sent through an interface that the screen owns.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/graphics/Texture.h"
#include "engine/input/ScreenKeyboard.h"
#include "online/backend/HttpAuthenticationService.h"
#include "ui/shell/LoginSettingsDialog.h"

namespace Galeborne::UI {

class LoginUpdateController;

/// The client's first screen, shown for as long as nobody is signed in. The game's clock stands still meanwhile.
class AuthenticationScreen : public Component {
public:
    static constexpr float BrandIntroFallbackDuration = 2.8f;

    /// Gives "PlayerShip" the components of a signed-in captain that it still lacks.
    static void AttachRespawnController();

private:
    // Stands for one of the four text members, so that mobile code can pass a field by value;
    // `Value` gives the string behind it.
    enum class MobileField { Username = 0, Email = 1, Password = 2, Confirmation = 3 };

    static constexpr int NameLimit = 18;
    static constexpr int AddressLimit = 254;
    static constexpr int PasswordLimit = 128;

    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnGui() override;
    void OnDestroy() override;

    static TexturePtr LoadBrandLogo();
    static void TryRestoreCommandLineSession();
    static void CompleteSignIn(const Online::AuthResult& result);
    Routine PlayBrandIntroAudio();
    Routine CheckServerStatus();
    Task<> Submit();
    Task<> RequestPasswordReset();
    void SetSail();
    void SwitchMode();
    void OnSignedOut();
    bool GateAllowsSending() const;
    // A missing night picture falls through to `loginBackground`. With neither set the result is
    // null, and the reference lives no longer than the screen.
    const TexturePtr& Background() const { return nightHarborBackground ? nightHarborBackground : loginBackground; }

    // AuthenticationScreen.Desktop.cpp
    void DrawIntro() const;
    void DrawDesktop();
    void DrawBrand() const;
    void DrawTopActions();
    void DrawForm();
    void DrawLoginForm();
    void DrawCaptainReady();
    void DrawRegistration();
    static bool ReturnSends();
    void DrawGateStatus();
    void DrawNews();
    void DrawFooter();

    // AuthenticationScreen.Mobile.cpp
    void DrawMobile();
    void DrawMobileForm();
    void DrawMobileField(float y, std::string_view caption, MobileField field);
    void TakeKeyboardResult();
    std::string& Value(MobileField field);

    Handle<LoginUpdateController> clientUpdates;
    // Owned through the interface, so that another implementation can take its place without
    // changes to the callers.
    std::unique_ptr<Online::IAuthenticationService> service = std::make_unique<Online::HttpAuthenticationService>();

    std::string username;
    std::string email;
    std::string password;
    std::string passwordAgain;
    std::string message;
    bool registerMode = false;
    bool acceptedTerms = false;
    bool rememberMe = false;
    bool busy = false;
    /// A login has succeeded, and its result waits for the player to set sail.
    bool readyToSail = false;
    // Has meaning only while `readyToSail` is set; before that it is a default value.
    Online::AuthResult pendingAuth;

    std::string serverStatus = "Kontrol ediliyor";
    bool serverOnline = false;
    float nextHealthCheck = 0;

    /// Real time.
    double brandIntroStarted = 0;
    // Double, because a float grows coarse as the clock runs: after 100,000 seconds its steps are
    // about 0.008 seconds.
    double brandIntroEndsAt = 0;
    bool brandIntroFinished = false;

    TexturePtr gameLogo;
    TexturePtr nightHarborBackground;
    TexturePtr loginBackground;
    TexturePtr loginPanel;
    bool showPassword = false;
    LoginSettingsDialog settings;
    bool languageOpen = false;
    std::shared_ptr<ScreenKeyboard> mobileKeyboard;
    // The field that `mobileKeyboard` is typing into has to be remembered here, as one keyboard
    // serves all four.
    MobileField mobileField = MobileField::Username;
};

}
