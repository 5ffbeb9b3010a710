/*
 * Runs the way into the game: brand intro, update check, health checks, login or registration, and
 * the start of the session. OnCreate stops game time and starts the intro; once that has ended
 * OnFrame begins the update check, whose gate must open before Submit sends anything. A successful
 * Submit only stores its result in `pendingAuth`, and SetSail later turns it into a session. A
 * session file named on the command line skips the form and joins the same path at CompleteSignIn.
 * Signing out resets the form and stops game time again.
 */
#include "ui/shell/AuthenticationScreen.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Process.h"
#include "engine/core/ScopeGuard.h"
#include "engine/graphics/Assets.h"
#include "engine/http/Http.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Preferences.h"
#include "engine/text/Text.h"
#include "online/backend/GaleborneApiConfiguration.h"
#include "online/backend/GameSession.h"
#include "presentation/GameAudioBus.h"
#include "ui/shell/FirstLaunchLanguage.h"
#include "ui/shell/LoginUpdateController.h"
#include "ui/shell/MobileClientGraphics.h"
#include "ui/shell/PirateV2Theme.h"

#include <cstring>

namespace Galeborne::UI {
namespace {

using Online::AuthResult;
using Online::GameSession;
using Presentation::GameAudioBus;

constexpr std::string_view RememberKey = "Galeborne.Login.Remember";
constexpr std::string_view UsernameKey = "Galeborne.Login.Username";
constexpr float HealthCheckInterval = 10;
constexpr int LogoSize = 512;
constexpr float ShortestIntroClip = 0.05f;
constexpr int ShortestIdentifier = 3;

/// What a launcher hands over with "-session-file=".
struct CommandLineSession {
    std::string playerId, nickname, accessToken, refreshToken, accountCreatedAt;
    int64_t publicAccountId = 0;
    JSON_RECORD(playerId, nickname, accessToken, refreshToken, accountCreatedAt, publicAccountId)
};

std::string Unquoted(std::string_view option) {
    std::string text = Text::Trim(option);
    // Text made only of quotes gives npos, and npos + 1 wraps to 0, so everything is erased and
    // the result is empty.
    text.erase(text.find_last_not_of('"') + 1);
    return text.erase(0, text.find_first_not_of('"'));
}

}

void AuthenticationScreen::OnCreate() {
    clientUpdates = &Owner().Ensure<LoginUpdateController>();
    Owner().Ensure<FirstLaunchLanguage>();
    nightHarborBackground = Assets::LoadTexture("UI/LoginV2/night_harbor_background");
    loginBackground = PirateV2Theme::LoadOrFallback("login_background_harbor", "UI/Login/loginbackground");
    loginPanel = PirateV2Theme::LoadOrFallback("11_login_panel", "UI/Login/loginpanel");
    gameLogo = LoadBrandLogo();

    // Set before PlayBrandIntroAudio is called, which adds the fallback duration to it.
    brandIntroStarted = Clock::RealTime();
    GameAudioBus::SetBrandIntroActive(true);
    PlayBrandIntroAudio();

    // Only the name is restored; Submit stores no password.
    rememberMe = Preferences::GetInt(RememberKey) == 1;
    if (rememberMe) username = Preferences::GetString(UsernameKey);
    GameSession::SignedOut.Subscribe(this, &AuthenticationScreen::OnSignedOut);
    // Has to come before the restore below, which sets the scale back to 1 on success. The other
    // way round, a restored game would stand still.
    Clock::SetTimeScale(0);
    TryRestoreCommandLineSession();
}

void AuthenticationScreen::OnFrame() {
    if (GameSession::IsAuthenticated()) return;
    // Asked in every frame after the intro until sign-in, so `Begin` has to bear repeated calls.
    if (brandIntroFinished && clientUpdates) clientUpdates->Begin();
    if (Clock::UnscaledTime() < nextHealthCheck) return;
    // Set before the request goes out, so that a slow answer doesn't start another one each frame.
    // Unscaled time is needed because the time scale is 0 here.
    nextHealthCheck = Clock::UnscaledTime() + HealthCheckInterval;
    CheckServerStatus();
}

void AuthenticationScreen::OnLateFrame() {
    if (Engine::IsMobile()) MobileClientGraphics::UpdateSession(GameSession::IsAuthenticated());
}

void AuthenticationScreen::OnGui() {
    if (GameSession::IsAuthenticated()) return;
    // Phones show the form at once without the intro picture, but the update check still waits for
    // the intro to end.
    if (Engine::IsMobile())
        DrawMobile();
    else if (brandIntroFinished)
        DrawDesktop();
    else
        DrawIntro();
}

void AuthenticationScreen::OnDestroy() {
    GameAudioBus::SetBrandIntroActive(false);
    if (Engine::IsMobile()) MobileClientGraphics::RestoreWorldCamera();
}

/// The file's rows run from the top, so the texture is drawn upside down. It is read once and kept, as `Assets` keeps
/// the art that it loads.
TexturePtr AuthenticationScreen::LoadBrandLogo() {
    // Runs on the first call only, and a failed read is kept as well: the logo then stays null.
    static const TexturePtr logo = []() -> TexturePtr {
        const auto pixels = Engine::IsHeadless() ? std::nullopt : Files::ReadResource("Branding/GameLogo", ".rgba");
        // The file has no header to check, so its length must be exactly 512 * 512 * 4 = 1,048,576
        // bytes before it is copied.
        if (!pixels || pixels->size() != size_t{LogoSize} * LogoSize * 4) return nullptr;
        TexturePtr made = Texture::Create({.Width = LogoSize, .Height = LogoSize, .Mipmaps = true});
        made->Name = "VarnholtGameLogo";
        std::memcpy(made->EditBytes().data(), pixels->data(), pixels->size());
        return made;
    }();
    return logo;
}

Routine AuthenticationScreen::PlayBrandIntroAudio() {
    // The fallback is set first, so the intro also ends when the music is missing or too short. A
    // usable clip replaces it with its own length, counted from the moment it starts.
    brandIntroEndsAt = brandIntroStarted + BrandIntroFallbackDuration;
    const auto file = Files::FindResource("Branding/IntroMusic", ".mp3");
    if (const SoundClipPtr clip = file ? Assets::LoadSoundFile(*file) : nullptr;
        clip && clip->Length() > ShortestIntroClip) {
        auto& source = Owner().Add<SoundSource>();
        source.Clip = clip;
        source.SetVolume(GameAudioBus::CategoryVolume(Presentation::GameAudioCategory::Music));
        source.Play();
        brandIntroEndsAt = Clock::RealTime() + clip->Length();
    }
    while (Clock::RealTime() < brandIntroEndsAt) co_await Delay::NextFrame();
    // Lets OnGui move on to the desktop form and OnFrame begin the update check.
    brandIntroFinished = true;
    GameAudioBus::SetBrandIntroActive(false);
}

Routine AuthenticationScreen::CheckServerStatus() {
    const Http::Response response =
        co_await Http::Send({.url = Online::GaleborneApiConfiguration::BaseUrl() + "/health", .timeoutSeconds = 3});
    serverOnline = response.status == 200;
    serverStatus = serverOnline ? "Çevrimiçi" : "Hesap sunucusu çevrimdışı";
}

bool AuthenticationScreen::GateAllowsSending() const {
    // Without an update controller there is nothing to wait for, so the gate counts as open.
    return !clientUpdates || clientUpdates->CanAuthenticate();
}

Task<> AuthenticationScreen::Submit() {
    if (!GateAllowsSending()) co_return;
    // Checked before anything is sent. When both conditions fail, the message names the passwords
    // first.
    if (registerMode && (password != passwordAgain || !acceptedTerms)) {
        message = password != passwordAgain ? "Şifreler eşleşmiyor." : "Devam etmek için koşulları kabul et.";
        co_return;
    }

    // Holds `busy` until the coroutine ends, by whichever way it leaves, so the form can't stay
    // locked after a failure.
    const ScopedFlag inFlight(busy);
    message = "Sunucuya bağlanılıyor...";
    const Task<AuthResult> request =
        registerMode ? service->RegisterAsync(username, email, password) : service->LoginAsync(username, password);
    const AuthResult result = co_await request;
    message = result.Message;
    if (!result.Success) co_return;

    // Reached only after a success, so a failed attempt leaves the remembered name alone. Signing
    // in with the box unticked removes it.
    Preferences::SetInt(RememberKey, rememberMe ? 1 : 0);
    if (rememberMe)
        Preferences::SetString(UsernameKey, username);
    else
        Preferences::Remove(UsernameKey);
    Preferences::Save();
    // No session begins yet: `readyToSail` swaps the form for the captain's page, whose button
    // calls SetSail.
    pendingAuth = result;
    registerMode = false;
    readyToSail = true;
}

Task<> AuthenticationScreen::RequestPasswordReset() {
    if (busy) co_return;
    const std::string identifier = Text::Trim(username);
    // Measured after trimming, so " ab " counts as 2 and is refused without asking the server.
    if (Text::Length(identifier) < ShortestIdentifier) {
        message = "Önce kaptan adını veya e-posta adresini yaz.";
        co_return;
    }
    const ScopedFlag inFlight(busy);
    message = "Şifre yenileme bağlantısı hazırlanıyor...";
    // The answer's text is shown whether the request succeeded or not.
    message = (co_await service->RequestPasswordResetAsync(identifier)).Message;
}

void AuthenticationScreen::SwitchMode() {
    // The fields are kept, so a name or password already typed carries over to the other form.
    registerMode = !registerMode;
    message.clear();
}

void AuthenticationScreen::SetSail() {
    CompleteSignIn(pendingAuth);
    readyToSail = false;
}

void AuthenticationScreen::CompleteSignIn(const AuthResult& result) {
    // The session starts before the ship's components are created, so they can already find it
    // when they look.
    GameSession::Begin(result);
    Clock::SetTimeScale(1);
    AttachRespawnController();
}

void AuthenticationScreen::TryRestoreCommandLineSession() {
    const auto option = Process::Option("-session-file=");
    if (!option || !Files::Exists(Unquoted(*option))) return;

    std::optional<CommandLineSession> session;
    try {
        // An unreadable file makes `value()` throw, which ends in the same handler as bad JSON.
        session = Json::Read<CommandLineSession>(Files::Read(Unquoted(*option)).value());
    } catch (const std::exception&) {
        // The parser's message may quote the file, and with it a token.
        Log::Error("The session file cannot be read, or is not valid JSON.");
    }
    // Without an access token the file is ignored, and the player gets the ordinary form.
    if (!session || Text::IsBlank(session->accessToken)) return;
    CompleteSignIn({.Success = true,
                    .Message = "Yerel oturum yüklendi.",
                    .PlayerId = session->playerId,
                    .Nickname = session->nickname,
                    .AccessToken = session->accessToken,
                    .RefreshToken = session->refreshToken,
                    .AccountCreatedAtUtc = session->accountCreatedAt,
                    .PublicAccountId = session->publicAccountId});
}

void AuthenticationScreen::OnSignedOut() {
    // The gate is checked anew, so the next sign-in may have to wait for an update.
    if (clientUpdates) clientUpdates->Recheck();
    // The user name is left out of this reset, so only the password has to be typed again.
    // `brandIntroFinished` also stays set, so the desktop returns straight to the form.
    registerMode = busy = readyToSail = false;
    password.clear();
    passwordAgain.clear();
    pendingAuth = {};
    message = GameSession::SignOutReason();
    // Game time stands still until CompleteSignIn sets it to 1 again.
    Clock::SetTimeScale(0);
}

}
