/*
 * Draws the settings dialog of the login screen and edits the values held by `GameSettings` in
 * place. `Draw` paints the card and the tabs, hands the values from `GameSettings::Edit` to the
 * chosen tab's function, and ends with the buttons. The apply button saves the settings, the
 * cancel button loads them again.
 */
#include "ui/shell/LoginSettingsDialog.h"

#include "ui/shell/GameSettings.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/LoginControls.h"
#include "ui/shell/LoginTypography.h"

namespace Galeborne::UI {
namespace {

void Toggle(const Rect& rect, bool& value, std::string_view caption) {
    value = LocalizedGUI::Toggle(rect, value, caption, LoginStyles::Get().loginBody);
}

void Note(const Rect& rect, std::string_view text) {
    LocalizedGUI::Label(rect, text, LoginStyles::Get().loginBody);
}

void DrawSound(GameSettings::Values& values) {
    values.master = LoginControls::DrawAudioSlider(302, "Ana Ses", values.master);
    values.menuMusicVolume = LoginControls::DrawAudioSlider(354, "Menü Müziği", values.menuMusicVolume);
    values.music = LoginControls::DrawAudioSlider(406, "Oyun Müziği", values.music);
    values.oceanVolume = LoginControls::DrawAudioSlider(458, "Okyanus Ambiyansı", values.oceanVolume);
    values.effects = LoginControls::DrawAudioSlider(510, "Efektler", values.effects);
    Toggle({270, 566, 385, 31}, values.menuMusicEnabled, " Menü müziğini çal");
    // Runs at each drawing of this tab, so a moved slider takes effect before the settings are
    // saved.
    GameSettings::ApplyVolumes();
}

void DrawGraphics(GameSettings::Values& values) {
    Toggle({270, 326, 430, 35}, values.fullscreen, " Kenarlıksız tam ekran");
    Toggle({270, 377, 430, 35}, values.vSync, " Dikey eşitleme");
    Note({270, 450, 260, 30}, "FPS sınırı");
    // The slider works in fractions and the limit in whole frames, so 59.6 becomes 60.
    values.fpsLimit = Math::RoundToInt(Gui::HorizontalSlider(
        {515, 460, 238, 25}, float(values.fpsLimit), GameSettings::MinimumFps, float(GameSettings::MaximumFps())));
    Note({765, 450, 70, 30}, std::to_string(values.fpsLimit));
    Note({270, 518, 540, 60}, "Çözünürlük ve ayrıntılı grafik ayarları oyun içi ayarlarda bulunur.");
}

// Has nothing to edit, but takes the values so that its signature fits `Tab::draw`.
void DrawControls(GameSettings::Values&) {
    Note({270, 318, 540, 80},
         "Tuş atamalarını oyuna girdikten sonra Ayarlar > Kontroller bölümünden değiştirebilirsin.");
}

void DrawAccessibility(GameSettings::Values& values) {
    Toggle({270, 323, 430, 35}, values.tooltips, " Açıklama kutularını göster");
    Toggle({270, 372, 430, 35}, values.damageNumbers, " Hasar sayılarını göster");
    Toggle({270, 421, 430, 35}, values.shipNames, " Gemi isimlerini göster");
}

struct Tab {
    std::string_view caption;
    void (*draw)(GameSettings::Values&);
};

// The index in this array is the value of `tab`, and its order is the order on screen. Tab 3 spans
// 705 to 847 and the card ends at 875, so a fifth would not fit beside it.
constexpr Tab Tabs[] = {
    {"SES", DrawSound}, {"GRAFİK", DrawGraphics}, {"KONTROLLER", DrawControls}, {"ERİŞİLEBİLİRLİK", DrawAccessibility}};

}

void LoginSettingsDialog::Draw() {
    LoginControls::DrawCard({225, 159, 650, 576}, 76);
    LoginTypography::Heading({254, 185, 520, 42}, "AYARLAR", LoginStyles::Get().loginHeading, 0.8f);
    if (LoginControls::DrawButton({810, 180, 42, 42}, "×")) open = false;
    for (int i = 0; i < std::ssize(Tabs); ++i)
        if (LoginControls::DrawButton({252 + 151 * i, 244, 142, 38}, Tabs[i].caption, i == tab)) tab = i;
    // A click above has already changed `tab`, so the new page appears in the same pass.
    Tabs[tab].draw(GameSettings::Edit());
    DrawButtons();
}

void LoginSettingsDialog::DrawButtons() {
    if (LoginControls::DrawButton({253, 652, 183, 48}, "VARSAYILANA DÖN")) {
        // The defaults are applied at once, and the dialog stays open for further edits.
        GameSettings::DefaultsReset();
        GameSettings::Apply();
    }
    if (LoginControls::DrawButton({451, 652, 183, 48}, "VAZGEÇ")) {
        GameSettings::Load();
        open = false;
    }
    if (LoginControls::DrawButton({650, 652, 198, 48}, "UYGULA", true)) {
        GameSettings::Save();
        open = false;
    }
}

}
