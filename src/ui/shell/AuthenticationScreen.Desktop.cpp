/*
 * Draws the desktop sign-in screen in immediate mode: first the brand intro, later the scene with
 * brand, form, news and footer. The layout uses fixed coordinates in a space of 1600 by 900 units,
 * which one transform scales to the window. Each pass draws from the screen's shared fields, and a
 * click changes those fields or starts a request within the same pass. The update gate, the busy
 * flag and the settings dialog decide which controls respond.
 */
#include "ui/shell/AuthenticationScreen.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "ui/shell/GameSettings.h"
#include "ui/shell/LanguagePicker.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/LoginControls.h"
#include "ui/shell/LoginTypography.h"
#include "ui/shell/LoginUpdateController.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
namespace {

// The rectangles below are in these units, not in pixels.
constexpr Vec2 DesignSize{1600, 900};
constexpr int IntroDepth = -2000;
constexpr int SceneDepth = -1000;
constexpr double FadeInSeconds = 0.42;
constexpr double FadeOutSeconds = 0.58;

constexpr std::string_view BrandName = "VARNHOLT";
constexpr std::string_view BrandMotto = "RULE THE OPEN SEA";
// Starts at v = 1 with a height of -1, so the picture is sampled from its far edge back to 0.
constexpr PictureOptions UpsideDown{.uv = {0, 1, 1, -1}};

// The login form and the captain's page share these places. The panel spans x 1010 to 1550 and y
// 95 to 760, and the other four must stay inside it.
constexpr Rect PanelRect{1010, 95, 540, 665};
constexpr Rect PanelHeading{1080, 205, 400, 42};
constexpr Rect MainButton{1092, 500, 376, 68};
constexpr Rect StatusLine{1098, 636, 365, 32};
/// "New account", or "try again" while the update gate has failed.
constexpr Rect BottomButton{1157, 690, 246, 33};

const LoginStyles& Styles() {
    return LoginStyles::Get();
}

void EnterDesignSpace() {
    // The smaller ratio keeps the whole design visible, and the space left over is split evenly
    // between both sides. A window of 1920 by 1200 gives min(1.2, 1.33) = 1.2, so the design
    // covers 1920 by 1080 and starts at (0, 60).
    const Vec2 screen = Screen::Size();
    const float scale = std::min(screen.x / DesignSize.x, screen.y / DesignSize.y);
    const Vec2 corner = (screen - DesignSize * scale) / 2.0f;
    Gui::SetTransform(GuiTransform::Placed(corner.x, corner.y, scale));
}

void Caption(const Rect& rect, std::string_view text) {
    LocalizedGUI::Label(rect, text, Styles().loginCaption);
}

bool Link(const Rect& rect, std::string_view text) {
    return LocalizedGUI::Button(rect, text, Styles().loginSecondary);
}

}

void AuthenticationScreen::DrawIntro() const {
    Gui::SetDepth(IntroDepth);
    // Filled before the transform and the tint are set, so it covers the whole window and stays
    // solid while the logo fades.
    Gui::Fill(Screen::Area(), {0.008f, 0.024f, 0.031f, 1});
    EnterDesignSpace();
    // Real time drives the fades, because game time is stopped while nobody is signed in.
    // Multiplying the two ramps lets one expression serve both ends: 0.21 seconds after the start
    // fadeIn is 0.5, and 0.29 seconds before the end fadeOut is 0.5.
    const float fadeIn = Math::Clamp01(float((Clock::RealTime() - brandIntroStarted) / FadeInSeconds));
    const float fadeOut = Math::Clamp01(float((brandIntroEndsAt - Clock::RealTime()) / FadeOutSeconds));
    Gui::SetTint(Colors::White.WithAlpha(fadeIn * fadeOut));
    Gui::Picture({596, 128, 408, 408}, gameLogo, UpsideDown);
    LoginTypography::Heading({450, 552, 700, 66}, BrandName, Styles().brandSplashTitle, 1.8f);
    LocalizedGUI::Label({550, 619, 500, 34}, BrandMotto, Styles().brandSplashSubtitle);
}

void AuthenticationScreen::DrawDesktop() {
    Gui::SetDepth(SceneDepth);
    // Drawn before EnterDesignSpace, so the background also fills the margins outside the 1600 by
    // 900 area.
    if (Background())
        Gui::Picture(Screen::Area(), Background(), {.fit = PictureFit::Crop});
    else
        Gui::Fill(Screen::Area(), {0.01f, 0.04f, 0.07f, 1});
    EnterDesignSpace();
    if (!settings.IsOpen()) LanguagePicker::Login(languageOpen);
    {
        // The scene stays visible under the settings dialog but does not respond. The guard's
        // block must close before `settings.Draw()`, or the dialog would be disabled as well.
        const GuiEnabledIf beneathDialog(!settings.IsOpen());
        DrawBrand();
        DrawTopActions();
        DrawForm();
        if (!GateAllowsSending()) DrawGateStatus();
        DrawNews();
        DrawFooter();
    }
    // The window's area converted back to design units, margins included. At 1920 by 1200 this is
    // {0, -50, 1600, 1000}.
    const Rect everything = Gui::Transform().Inverse().Apply(Screen::Area());
    // Asked again rather than remembered from above, since DrawTopActions may have opened the
    // dialog in this very pass.
    if (settings.IsOpen()) {
        Gui::Fill(everything, {0, 0.01f, 0.02f, 0.48f});
        settings.Draw();
    }
    // Comes last, after the controls above have had their turn at the pointer.
    Gui::BlockPointer(everything);
}

void AuthenticationScreen::DrawBrand() const {
    Gui::Picture({50, 28, 190, 190}, gameLogo, UpsideDown);
    LoginTypography::Heading({24, 210, 242, 40}, BrandName, Styles().loginBrandHeading, 0.65f);
    LocalizedGUI::Label({24, 246, 242, 27}, BrandMotto, Styles().brandSplashSubtitle);
}

void AuthenticationScreen::DrawTopActions() {
    if (LoginControls::DrawButton({1177, 23, 146, 43}, "AYARLAR")) settings.Open();
    // The caption shows the current state, and a press stores the opposite and saves it at once.
    const bool music = GameSettings::MenuMusicEnabled();
    if (!LoginControls::DrawButton({1335, 23, 231, 43}, music ? "MENÜ MÜZİĞİ: AÇIK" : "MENÜ MÜZİĞİ: KAPALI")) return;
    GameSettings::Edit().menuMusicEnabled = !music;
    GameSettings::Save();
}

void AuthenticationScreen::DrawForm() {
    // Covers the whole form, so neither the fields nor the mode can change while a request is
    // under way.
    const GuiEnabledIf idle(!busy);
    // Registration draws its own, larger card, so it leaves before the login panel is drawn.
    if (registerMode) return DrawRegistration();
    if (loginPanel)
        Gui::Picture(PanelRect, loginPanel);
    else
        LoginControls::DrawCard(PanelRect);
    if (readyToSail)
        DrawCaptainReady();
    else
        DrawLoginForm();
}

/// Return in one of the form's fields does what the form's main button does.
bool AuthenticationScreen::ReturnSends() {
    // The key is taken last, only when the GUI is enabled and a field is being edited; otherwise
    // Return is left for others. Callers ask inside their gate guard, so a closed gate or a
    // running request also stops Return from sending.
    return Gui::Enabled() && Gui::IsEditingText() && (Gui::TakeKey(Key::Return) || Gui::TakeKey(Key::PadEnter));
}

void AuthenticationScreen::DrawCaptainReady() {
    LoginTypography::Heading(PanelHeading, "KAPTAN HAZIR", Styles().loginOrnateHeading, 0.8f);
    Caption({1100, 309, 360, 19}, "KAPTAN");
    Widgets::FittedName({1100, 330, 360, 36}, pendingAuth.Nickname, Styles().loginOrnateValue);
    Caption({1100, 402, 360, 19}, "OTURUM DURUMU");
    Widgets::FittedLabel({1100, 424, 360, 36}, "Giriş başarılı  •  Denize açılmaya hazır", Styles().loginBody);
    // Disables the button below without a guard of its own, which is enough because that button is
    // the last control of the form. The status text is skipped too, since DrawGateStatus writes in
    // the same place.
    if (!GateAllowsSending())
        Gui::SetEnabled(false);
    else
        LocalizedGUI::Label(StatusLine, serverOnline ? "SUNUCU ÇEVRİMİÇİ" : "SUNUCU KONTROL EDİLİYOR",
                            Styles().loginOrnateStatus);
    if (LoginControls::DrawOrnateButton(MainButton, "DENİZE AÇIL")) SetSail();
}

void AuthenticationScreen::DrawLoginForm() {
    LoginTypography::Heading(PanelHeading, "KAPTAN GİRİŞİ", Styles().loginOrnateHeading, 0.8f);
    Caption({1100, 307, 360, 20}, "KAPTAN ADI VEYA E-POSTA");
    // The limit is that of an address, because this field takes either a name or an e-mail.
    Gui::TextField({1098, 330, 364, 37}, username, {.name = "LoginName", .maxLength = AddressLimit},
                   Styles().loginOrnateInput);
    Caption({1100, 400, 360, 20}, "ŞİFRE");
    Gui::TextField({1098, 424, 270, 36}, password,
                   {.name = "LoginPassword", .maxLength = PasswordLimit, .password = !showPassword},
                   Styles().loginOrnateInput);
    if (Link({1370, 424, 96, 36}, showPassword ? "GİZLE" : "GÖSTER")) showPassword = !showPassword;
    rememberMe = LoginControls::DrawCheck({1098, 584, 20, 20}, rememberMe, "Beni Hatırla", 190);
    if (Link({1320, 580, 146, 28}, "Şifremi Unuttum")) RequestPasswordReset();
    {
        // Only sending waits for the update gate; the player can fill in the fields meanwhile.
        const GuiEnabledIf gateOpen(GateAllowsSending());
        if (LoginControls::DrawOrnateButton(MainButton, busy ? "BAĞLANIYOR..." : "OYUNA GİR") || ReturnSends())
            Submit();
    }
    if (GateAllowsSending())
        Widgets::FittedLabel(StatusLine, Text::IsBlank(message) ? "Girişe hazır" : message,
                             Styles().loginOrnateStatus.Wrapped());
    // After a failed update DrawGateStatus puts its retry link in this same rectangle, so the link
    // for a new account must give way.
    const bool retryShown = clientUpdates && clientUpdates->Failed();
    if (!retryShown && Link(BottomButton, "YENİ HESAP OLUŞTUR")) SwitchMode();
}

void AuthenticationScreen::DrawRegistration() {
    // `y` is the top of the field, and the caption sits above it: for 207 the caption runs from
    // 181 to 203, leaving a gap of 4.
    const auto input = [](float y, float width, std::string_view caption, std::string& value,
                          const TextFieldOptions& options) {
        Caption({1080, y - 26, 400, 22}, caption);
        Gui::TextField({1080, y, width, 45}, value, options, Styles().loginInput);
    };
    LoginControls::DrawCard({1030, 88, 520, 730}, 74);
    LoginTypography::Heading({1070, 109, 440, 42}, "YENİ KAPTAN", Styles().loginHeading, 0.8f);
    input(207, 400, "KAPTAN ADI", username, {.name = "RegisterName", .maxLength = NameLimit});
    input(294, 400, "E-POSTA", email, {.name = "RegisterEmail", .maxLength = AddressLimit});
    input(381, 334, "ŞİFRE", password,
          {.name = "RegisterPassword", .maxLength = PasswordLimit, .password = !showPassword});
    if (LoginControls::DrawButton({1420, 381, 60, 45}, showPassword ? "GİZLE" : "GÖSTER")) showPassword = !showPassword;
    // Both password fields follow the one `showPassword` switch.
    input(467, 400, "ŞİFRE TEKRARI", passwordAgain,
          {.name = "RegisterRepeat", .maxLength = PasswordLimit, .password = !showPassword});
    acceptedTerms = LoginControls::DrawCheck({1080, 530, 22, 22}, acceptedTerms,
                                             "Kullanım koşullarını ve gizlilik politikasını kabul ediyorum", 440);
    {
        const GuiEnabledIf gateOpen(GateAllowsSending());
        if (LoginControls::DrawButton({1080, 583, 400, 57}, busy ? "OLUŞTURULUYOR..." : "HESAP OLUŞTUR", true) ||
            ReturnSends())
            Submit();
    }
    if (LoginControls::DrawButton({1080, 652, 400, 43}, "GİRİŞE DÖN")) SwitchMode();
    LocalizedGUI::Label({1080, 712, 400, 68}, message, Styles().loginTiny);
}

void AuthenticationScreen::DrawGateStatus() {
    // `clientUpdates` needs no null test here: without it GateAllowsSending returns true, and
    // DrawDesktop calls this method only when that returns false.
    LocalizedGUI::Label({1098, 636, 365, 40}, clientUpdates->Message(), Styles().loginOrnateStatus);
    if (clientUpdates->Downloading())
        Widgets::ProgressBar({1098, 678, 365, 5}, clientUpdates->Progress(), {0.08f, 0.12f, 0.14f, 1},
                             {0.85f, 0.6f, 0.22f, 1});
    if (clientUpdates->Failed() && Link(BottomButton, "YENİDEN DENE")) clientUpdates->Retry();
}

void AuthenticationScreen::DrawNews() {
    LoginControls::DrawCard({36, 618, 585, 205}, 51);
    LoginTypography::Heading({62, 627, 530, 35}, "HABERLER  /  GÜNCELLEME NOTLARI", Styles().loginSectionHeading,
                             0.55f);
    LocalizedGUI::Label({62, 683, 530, 27}, "Henüz yeni duyuru yok.", Styles().loginBody);
    LocalizedGUI::Label({62, 716, 530, 46}, "Yayınlanan güncelleme notları burada görünecek.", Styles().loginBody);
    if (LocalizedGUI::Button({62, 774, 180, 30}, "Tümünü Gör  ›",
                             Styles().loginSecondary.Aligned(Align::Left).Padded(0)))
        message = "Henüz yayınlanmış güncelleme notu yok.";
}

void AuthenticationScreen::DrawFooter() {
    Gui::Fill({0, 850, 1600, 50}, {0.015f, 0.025f, 0.035f, 0.96f});
    LocalizedGUI::Label({34, 860, 280, 28}, "Sürüm  " + Engine::Version(), Styles().loginTiny);
    // The dot follows the latest health check: green while the server counts as online, orange
    // otherwise.
    Gui::Fill({323, 869, 11, 11}, serverOnline ? Color{0.35f, 0.90f, 0.55f, 1} : Color{1, 0.62f, 0.35f, 1});
    LocalizedGUI::Label({344, 860, 360, 28}, "Sunucu: " + serverStatus, Styles().loginTiny);
    if (Link({1340, 859, 90, 30}, "Destek")) message = "Destek bağlantısı henüz tanımlanmadı.";
    if (Link({1440, 859, 125, 30}, "Oyundan Çık")) Engine::Quit();
}

}
