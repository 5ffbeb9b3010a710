/*
 * Draws the phone's sign-in as one centred card, with text entered through the on-screen keyboard
 * instead of GUI text fields. A pass first collects a finished keyboard entry, then draws the card
 * for a captain ready to sail, for registration or for login. Tapping a field notes which one it
 * was and opens the keyboard, and a later pass writes the text back. The values, the update gate
 * and the sending itself are shared with the desktop screen.
 */
#include "ui/shell/AuthenticationScreen.h"

#include "engine/graphics/Screen.h"
#include "engine/text/Text.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LoginUpdateController.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Trim.h"
#include "ui/shell/Widgets.h"

namespace Galeborne::UI {
namespace {

constexpr int Depth = -12100;
constexpr float CardWidth = 360;
constexpr Vec2 CardMargin{48, 72};
constexpr int MostBullets = 18;

// Leaves 18 units free on both sides of the card: 18 + 324 + 18 = 360.
Rect Row(float y, float height) {
    return {18, y, 324, height};
}

void CentredText(const Rect& rect, std::string_view text, int size, bool bold = false, bool raw = false) {
    Theme::Text(rect, text, size, bold, Theme::Ivory, Align::Center, raw);
}

void EnterCardSpace(float cardHeight) {
    const Rect safe = Screen::SafeArea();
    const Vec2 card(CardWidth, cardHeight);
    // How often the card with its margin fits into the safe area, per axis. The login card needs
    // 408 by 358, so a safe area of 816 by 1074 gives 2 and 3, and the smaller one becomes the
    // scale.
    const Vec2 room = safe.Size() / (card + CardMargin);
    // The lower bound keeps the scale above zero even when the safe area is empty.
    const float scale = std::max(0.01f, std::min(room.x, room.y));
    // The safe area counts y from the bottom and the GUI from the top, so the centre is flipped:
    // 480 on a screen 1000 high becomes 520.
    const Vec2 corner = Vec2(safe.Center().x, float(Screen::Height()) - safe.Center().y) - card * scale / 2.0f;
    Gui::SetTransform(GuiTransform::Placed(corner.x, corner.y, scale));
}

}

void AuthenticationScreen::DrawMobile() {
    // Runs before any drawing, so this pass already shows the new text.
    TakeKeyboardResult();
    const Rect screen = Screen::Area();
    Gui::SetDepth(Depth);
    Gui::Picture(screen, Background(), {.fit = PictureFit::Crop});
    Gui::Fill(screen, {0.008f, 0.026f, 0.038f, 0.48f});

    const float height = readyToSail ? 192 : registerMode ? 374 : 286;
    EnterCardSpace(height);
    Widgets::Panel({0, 0, CardWidth, height}, {0.025f, 0.063f, 0.083f, 0.95f}, Theme::Stroke);
    Trim::Rail({0, 0, CardWidth, height});
    Gui::Fill({0, 0, CardWidth, 2}, {0.71f, 0.53f, 0.29f, 0.95f});
    CentredText(Row(8, 25), "Varnholt", 17, true);
    if (readyToSail) {
        CentredText(Row(33, 24), pendingAuth.Nickname, 14, false, true);
        const GuiEnabledIf enabled(!busy && GateAllowsSending());
        if (Theme::Button(Row(78, 46), "Denize açıl", true, 16)) SetSail();
    } else {
        CentredText(Row(33, 24), registerMode ? "Yeni hesap" : "Kaptan girişi", 14);
        DrawMobileForm();
    }

    const bool gateOpen = GateAllowsSending();
    // The order of the tests matters: a closed gate proves that `clientUpdates` is set, so it may
    // be used after that. The status row below relies on the same.
    if (!gateOpen && clientUpdates->Failed() && Theme::Button(Row(height - 70, 34), "Yeniden dene", false, 13))
        clientUpdates->Retry();
    CentredText(Row(height - 27, 23), gateOpen ? message : clientUpdates->Message(), 11);
}

void AuthenticationScreen::DrawMobileForm() {
    const GuiEnabledIf idle(!busy);
    if (registerMode) {
        DrawMobileField(63, "Kaptan adı", MobileField::Username);
        DrawMobileField(107, "E-posta", MobileField::Email);
        DrawMobileField(151, "Şifre", MobileField::Password);
        DrawMobileField(195, "Şifre tekrarı", MobileField::Confirmation);
        // The button serves as a check box: it is given the current state, and a tap flips it.
        if (Theme::Button(Row(240, 32), "Koşulları ve gizlilik politikasını kabul ediyorum", acceptedTerms, 11))
            acceptedTerms = !acceptedTerms;
    } else {
        DrawMobileField(63, "Kaptan adı veya e-posta", MobileField::Username);
        DrawMobileField(107, "Şifre", MobileField::Password);
        if (Theme::Button({18, 153, 150, 33}, "Beni hatırla", rememberMe, 12)) rememberMe = !rememberMe;
        if (Theme::Button({176, 153, 166, 33}, "Şifremi unuttum", false, 12)) RequestPasswordReset();
    }

    const float sendY = registerMode ? 279 : 192;
    {
        const GuiEnabledIf gateOpen(GateAllowsSending());
        if (Theme::Button(Row(sendY, 37),
                          busy           ? "Bağlanıyor…"
                          : registerMode ? "Hesap oluştur"
                                         : "Oyuna gir",
                          true, 15))
            Submit();
    }
    if (Theme::Button(Row(sendY + 42, 29), registerMode ? "Girişe dön" : "Yeni hesap oluştur", false, 12)) SwitchMode();
}

// A field is only a drawn plate with an invisible button over it; the typing happens in the
// keyboard that a tap opens.
void AuthenticationScreen::DrawMobileField(float y, std::string_view caption, MobileField field) {
    const Rect rect = Row(y, 38);
    const std::string& value = Value(field);
    const bool secure = field == MobileField::Password || field == MobileField::Confirmation;
    const std::string placeholder = GameLocalization::Translate(caption);
    // The row of bullets is capped so that it stays inside the plate: a password of 30 plain
    // letters shows 18. The stored value is not shortened.
    const std::string bullets = Text::Encode(std::u32string(size_t(std::min(Text::Length(value), MostBullets)), U'•'));

    Theme::Plate(rect, false, Input::Held(MouseButton::Left) && Gui::IsOver(rect));
    // Passed as raw text, because the placeholder is translated already and the value is the
    // player's own.
    CentredText(rect.Inset(8, 0), value.empty() ? placeholder : secure ? bullets : value, 13, true, true);
    if (!Gui::InvisibleButton(rect)) return;

    // Only registration asks for a bare name here. At login the same field may hold an e-mail, so
    // it gets the e-mail layout and the longer address limit.
    const bool captainName = field == MobileField::Username && registerMode;
    // Remembered because TakeKeyboardResult runs in a later pass and has no other way to know the
    // target.
    mobileField = field;
    mobileKeyboard =
        ScreenKeyboard::Open({.text = value,
                              .layout = secure || captainName ? KeyboardLayout::Default : KeyboardLayout::Email,
                              .secure = secure,
                              .placeholder = placeholder,
                              .maxLength = secure        ? PasswordLimit
                                           : captainName ? NameLimit
                                                         : AddressLimit});
}

void AuthenticationScreen::TakeKeyboardResult() {
    if (!mobileKeyboard || mobileKeyboard->status == ScreenKeyboard::Status::Visible) return;
    // Only a finished entry is copied. A keyboard closed in some other way leaves the field as it
    // was.
    if (mobileKeyboard->status == ScreenKeyboard::Status::Done) Value(mobileField) = mobileKeyboard->text;
    // Dropped in either case, so one entry is taken only once.
    mobileKeyboard = nullptr;
}

std::string& AuthenticationScreen::Value(MobileField field) {
    // The pointers must stand in the order of MobileField's values, and `at` throws for a value
    // beyond the fourth. The returned reference is to the member itself, so it outlives the
    // temporary array.
    return *std::array{&username, &email, &password, &passwordAgain}.at(static_cast<size_t>(field));
}

}
