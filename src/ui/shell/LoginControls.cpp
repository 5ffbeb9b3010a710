/*
 * Draws the login screen's cards, buttons, check boxes and sliders in immediate mode: a control is
 * painted and its click or new value returned in the same call, while the caller keeps the state.
 * The text styles are built once by `MakeStyles` and read through `LoginStyles::Get`. Layers are
 * painted back to front, so the order of the calls decides what covers what.
 */
#include "ui/shell/LoginControls.h"

#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/LoginTypography.h"
#include "ui/shell/SimplePanelTheme.h"
#include "ui/shell/Widgets.h"

#include <fmt/format.h>

namespace Galeborne::UI {
namespace {

LoginStyles MakeStyles() {
    using Type = LoginTypography;
    const auto actionColored = [](const GuiStyle& style, Color color) {
        return style.Colored(color).Colored(ControlState::Hover, Colors::White);
    };
    const GuiStyle label = Skin::None.Aligned(Align::Left);
    const GuiStyle field = Skin::TextField.InFont(Type::Body()).Colored(Colors::White);

    // Many styles derive from an earlier one, so the order matters and a change spreads: the
    // colour of `loginHeading` also reaches the section, ornate and brand headings, while
    // `brandSplashTitle` sets its own.
    LoginStyles s;
    s.loginHeading = label.InFont(Type::Decorative()).Sized(30).Colored({0.98f, 0.79f, 0.43f, 1});
    s.loginSectionHeading = s.loginHeading.InFont(Type::Roman()).Sized(20);
    s.loginOrnateHeading = s.loginHeading.Sized(32).Aligned(Align::Center);
    s.loginBrandHeading = s.loginOrnateHeading.InFont(Type::Roman()).Sized(26);
    s.brandSplashTitle = s.loginBrandHeading.Sized(44).Colored({0.94f, 0.75f, 0.36f, 1});
    s.loginBody = label.InFont(Type::Body()).Sized(16).Wrapped().Colored({0.91f, 0.87f, 0.78f, 1});
    s.loginCaption = s.loginBody.InFont(Type::Semibold()).Sized(13).Colored({0.86f, 0.68f, 0.40f, 1});
    s.loginTiny = s.loginBody.Sized(14);
    s.brandSplashSubtitle = s.loginTiny.Sized(15).Aligned(Align::Center).Colored({0.55f, 0.72f, 0.75f, 1});
    s.loginOrnateValue = s.loginBody.InFont(Type::Semibold()).Sized(25).Colored({1, 0.88f, 0.62f, 1});
    // Wrapping comes along from `loginBody` and is switched off here.
    s.loginOrnateStatus = s.loginBody.Sized(14).Aligned(Align::Center).Wrapped(false);
    s.loginInput = field.Sized(20).Padded(16, 16, 8, 8);
    s.loginOrnateInput = field.Sized(21).Padded(4, 4, 0, 0).Bare();
    s.loginAction = actionColored(Skin::Button.InFont(Type::Decorative()).Sized(24).Bare(), {1, 0.86f, 0.56f, 1});
    s.loginSecondary = actionColored(s.loginAction.InFont(Type::Semibold()).Sized(14), {0.96f, 0.84f, 0.62f, 1});
    s.loginOrnateAction = s.loginAction.Sized(32);
    return s;
}

// A disabled control does not light up under the pointer.
bool Lit(const Rect& rect) {
    return Gui::Enabled() && Gui::IsOver(rect);
}

}

const LoginStyles& LoginStyles::Get() {
    static const LoginStyles styles = MakeStyles();
    return styles;
}

void LoginControls::DrawCard(const Rect& rect, float titleHeight) {
    constexpr Color Rule{0.35f, 0.29f, 0.19f, 0.65f};
    Theme::Frame(rect, titleHeight);
    Gui::Fill(rect.Sub(9, rect.height - 10, rect.width - 18, 1), Rule);
}

bool LoginControls::DrawButton(const Rect& rect, std::string_view text, bool primary) {
    const Color resting = primary ? Color{0.48f, 0.29f, 0.10f} : Color{0.055f, 0.105f, 0.13f};
    const Color hovered = primary ? Color{0.64f, 0.40f, 0.15f} : Color{0.15f, 0.25f, 0.28f};
    const Color sheen = primary ? Color{0.85f, 0.57f, 0.24f, 0.24f} : Color{0.20f, 0.33f, 0.37f, 0.18f};
    Gui::Fill(rect.Moved(3, 4), Colors::Black.WithAlpha(0.45f));
    Gui::Fill(rect, Lit(rect) ? hovered : resting);
    // The sheen covers the upper 48 percent, which is 20.16 of a button 42 high. Being
    // translucent, it lets the resting or hover colour through.
    Gui::Fill(rect.Sub(0, 0, rect.width, rect.height * 0.48f), sheen);
    Gui::Outline(rect, {0.69f, 0.50f, 0.25f, 1}, 1.5f);
    return LocalizedGUI::Button(rect, text,
                                primary ? LoginStyles::Get().loginAction : LoginStyles::Get().loginSecondary);
}

bool LoginControls::DrawOrnateButton(const Rect& rect, std::string_view text) {
    if (Lit(rect)) Gui::Fill(rect.Inset(9, 8), {0.9f, 0.65f, 0.24f, 0.14f});
    const bool clicked = Gui::InvisibleButton(rect);
    // Confines the tint of a disabled button to this caption, so that controls drawn later keep
    // their own.
    const GuiScope scope;
    if (!Gui::Enabled()) Gui::SetTint(Colors::White.WithAlpha(0.5f));
    LoginTypography::Heading(rect, text, LoginStyles::Get().loginOrnateAction, 1, Lit(rect));
    return clicked;
}

bool LoginControls::DrawCheck(const Rect& box, bool value, std::string_view caption, float hitWidth) {
    const LoginStyles& styles = LoginStyles::Get();
    Widgets::Well(box, {0.02f, 0.045f, 0.055f, 0.97f}, {0.70f, 0.51f, 0.25f, 1}, 1.5f);
    if (value) Gui::Label(box, "X", styles.loginCaption.Aligned(Align::Center));
    // The caption is 32 high and centred on the box: for a box of 20 it starts at (20 - 32) / 2 =
    // -6, above the box's top.
    Widgets::FittedLabel(box.Sub(32, (box.height - 32) / 2, hitWidth - 32, 32), caption, styles.loginBody);
    if (!Gui::ReleasedIn(box.Sub(0, 0, hitWidth, std::max(box.height, 32.0f)))) return value;
    // Uses up the release, so that a control drawn later does not react to it as well.
    Gui::UseEvent();
    return !value;
}

// The three columns are fixed and only the row varies. A value of 0.456 is shown as 46%; the
// rounding touches the caption, not the value returned.
float LoginControls::DrawAudioSlider(float y, std::string_view caption, float value) {
    const GuiStyle& body = LoginStyles::Get().loginBody;
    LocalizedGUI::Label({270, y, 260, 30}, caption, body);
    value = Gui::HorizontalSlider({515, y + 10, 238, 25}, value, 0, 1);
    Gui::Label({765, y, 70, 30}, fmt::format("{}%", Math::RoundToInt(value * 100)), body);
    return value;
}

}
