/*
 * Covers the screen with a connection dialog while a signed-in player has no server connection.
 * IsShown decides this afresh on each call, for the drawing and for the coordinator that treats
 * the dialog as blocking. OnGui times the fade from visibleSince, lays the panel out in the pixels
 * of its picture and hands the scaled panel to DrawButtons. Nothing shows until Initialize has
 * supplied the network manager, which provides the status text and carries out the retry.
 */
#include "online/session/NetworkReconnectOverlay.h"

#include "engine/core/Clock.h"
#include "engine/gui/Gui.h"
#include "engine/net/Client.h"
#include "engine/net/Server.h"
#include "online/backend/GameSession.h"
#include "online/session/GaleborneNetworkManager.h"
#include "ui/shell/GameLocalization.h"
#include "ui/shell/LocalizedGUI.h"
#include "ui/shell/ModalPanelCoordinator.h"
#include "ui/shell/PirateV2Theme.h"
#include "ui/shell/ResponsiveHud.h"

namespace Galeborne::Online {

using namespace UI;

namespace {

constexpr int Depth = ModalPanelCoordinator::BlockingDialogDepth;
constexpr double FadeSeconds = 0.35;
constexpr float WidestPanel = 700;
constexpr float Margin = 28;

// In the pixels of the panel's picture.
constexpr Vec2 ArtSize{1672, 941};
constexpr Rect TitleArea{470, 80, 670, 95};
constexpr Rect BodyArea{505, 285, 940, 220};
constexpr Rect ProgressArea{540, 570, 900, 39};
constexpr Rect RetryArea{145, 705, 430, 100};
constexpr Rect WaitArea{615, 705, 370, 100};
constexpr Rect SignOutArea{1080, 705, 390, 100};

constexpr GuiStyle ButtonStyle(Color normal, Color lit) {
    return Skin::None.Sized(14)
        .Bold()
        .Aligned(Align::Center)
        .Colored(normal)
        .Colored(ControlState::Hover, lit)
        .Colored(ControlState::Active, lit);
}

constexpr Color ProgressColor{0.25f, 0.68f, 0.76f, 0.95f};
constexpr GuiStyle BodyStyle =
    Skin::Label.Sized(16).Bold().Aligned(Align::Center).Wrapped().Colored({0.94f, 0.88f, 0.69f});
constexpr GuiStyle TitleStyle = BodyStyle.Sized(24).Wrapped(false).Colored({1, 0.76f, 0.28f});
constexpr GuiStyle PrimaryButton = ButtonStyle({0.95f, 0.88f, 0.68f}, {1, 0.96f, 0.78f});
constexpr GuiStyle SecondaryButton = ButtonStyle({0.95f, 0.88f, 0.68f}, Colors::White);
constexpr GuiStyle DangerButton = ButtonStyle({1, 0.82f, 0.72f}, {1, 0.94f, 0.86f});

Rect PanelIn(const Rect& hud, float fade) {
    // The tighter of width and height decides. A HUD of 1280 by 720 gives 700 / 1672, about 0.42,
    // so the panel is about 700 by 394; at the start of the fade it is 96 percent of that.
    const float fit =
        std::min(std::min(hud.width - Margin, WidestPanel) / ArtSize.x, (hud.height - Margin) / ArtSize.y);
    const Vec2 size = ArtSize * fit * (0.96f + 0.04f * fade);
    return Rect::Centered(hud.Center(), size.x, size.y);
}

Rect Place(const Rect& panel, const Rect& art) {
    // One factor serves both axes because PanelIn keeps the picture's proportions.
    return art.Scaled(panel.width / ArtSize.x).Moved(panel.x, panel.y);
}

}

void NetworkReconnectOverlay::Initialize(GaleborneNetworkManager* networkManager) {
    manager = networkManager;
}

void NetworkReconnectOverlay::OnCreate() {
    ModalPanelCoordinator::AddBlockingDialog(*this, [this] { return IsShown(); });
}

bool NetworkReconnectOverlay::IsShown() const {
    return manager && GameSession::IsAuthenticated() && !Net::Client::Connected();
}

void NetworkReconnectOverlay::OnGui() {
    if (!IsShown()) {
        // Forgetting the start makes the next lost connection fade in from the beginning.
        visibleSince.reset();
        return;
    }
    if (!visibleSince) visibleSince = Clock::RealTime();
    const float elapsed = Math::Clamp01(static_cast<float>((Clock::RealTime() - *visibleSince) / FadeSeconds));
    // Eases out: halfway through the 0.35 seconds the fade is already 1 - 0.5 cubed, or 0.875.
    const float fade = 1 - std::pow(1 - elapsed, 3.0f);

    Gui::SetDepth(Depth);
    ResponsiveHud::Apply();
    const Rect hud{0, 0, ResponsiveHud::Width(), ResponsiveHud::Height()};
    const Rect panel = PanelIn(hud, fade);
    Gui::Fill(hud, Colors::Black.WithAlpha(0.62f * fade));
    Gui::SetTint(Colors::White.WithAlpha(fade));
    Gui::Picture(panel, PirateV2Theme::Load("25_connection_modal"));

    LocalizedGUI::Label(Place(panel, TitleArea), "BAĞLANTI DURUMU", TitleStyle);
    // Translated apart, so that the catalogue needs no row for each pair.
    const std::string body =
        GameLocalization::Translate(manager->Status()) + "\n\n" +
        GameLocalization::Translate(
            "Hesap oturumun korunuyor. Oyun sunucusu bağlantısı güvenli şekilde yeniden kurulacak.");
    Gui::Label(Place(panel, BodyArea), body, BodyStyle);

    Rect progress = Place(panel, ProgressArea);
    // The bar swings between 18 and 90 percent of its width, there and back in about 4.8 seconds.
    // It shows activity, not measured progress.
    progress.width *= 0.18f + 0.72f * Math::PingPong(Clock::UnscaledTime() * 0.42f, 1);
    Gui::Fill(progress, ProgressColor);

    DrawButtons(panel);
    // Comes after the buttons, so they handle the pointer before the rest of the screen is closed
    // to it.
    Gui::BlockPointer(hud);
}

void NetworkReconnectOverlay::DrawButtons(const Rect& panel) {
    {
        // The braces limit this to the retry button, so waiting and signing out stay usable during
        // an attempt. Active differs from Connected: a client still trying to connect disables the
        // retry.
        const GuiEnabledIf idle(!Net::Client::Active() && !Net::Server::Active());
        if (LocalizedGUI::Button(Place(panel, RetryArea), "YENİDEN DENE", PrimaryButton)) manager->RetryNow();
    }
    // Only replays the fade. The dialog stays until the connection is back or the session ends.
    if (LocalizedGUI::Button(Place(panel, WaitArea), "BEKLE", SecondaryButton)) visibleSince = Clock::RealTime();
    if (LocalizedGUI::Button(Place(panel, SignOutArea), "GİRİŞE DÖN", DangerButton)) {
        // The client is stopped before the session ends, so no attempt to connect outlasts the
        // session it belongs to.
        if (Net::Client::Active()) manager->StopClient();
        GameSession::End("Bağlantı kullanıcı tarafından sonlandırıldı.");
    }
}

}
