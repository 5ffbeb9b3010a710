/*
 * Draws a small panel for choosing an address and a port and for starting or stopping a
 * connection. The two text fields are filled once from the manager's settings and are edited as
 * plain text from then on. ApplyFields parses them back into those settings just before a start,
 * so typing alone changes nothing in the manager.
 */
#include "online/session/NetworkConnectionHud.h"

#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/net/Client.h"
#include "engine/net/Server.h"
#include "online/session/GaleborneNetworkManager.h"
#include "online/session/NetworkBootstrap.h"
#include "social/ChatController.h"
#include "ui/shell/ResponsiveHud.h"

#include <fmt/format.h>

namespace Galeborne::Online {

namespace {
constexpr int Depth = -2100;
constexpr Vec2 BoxSize{380, 205};
}

// A null manager leaves the fields empty and the panel undrawn. OnStart looks for a manager only
// if none was given before.
void NetworkConnectionHud::Initialize(GaleborneNetworkManager* networkManager) {
    manager = networkManager;
    if (!manager) return;
    address = manager->Config.Address;
    port = std::to_string(manager->Config.Port);
}

void NetworkConnectionHud::OnStart() {
    // The scene is built before the network object.
    if (!manager) Initialize(GaleborneNetworkManager::Instance());
}

void NetworkConnectionHud::OnFrame() {
    if (Input::Pressed(Key::F9) && !Social::ChatController::IsTyping()) open = !open;
}

void NetworkConnectionHud::OnGui() {
    if (!open || !manager) return;
    Gui::SetDepth(Depth);
    UI::ResponsiveHud::Apply();
    // Centred across the screen: at a width of 1280 the left edge lies at (1280 - 380) / 2 = 450.
    const Rect box{{(UI::ResponsiveHud::Width() - BoxSize.x) / 2, 25}, BoxSize};
    Gui::Box(box, "AĞ TEST PANELİ  •  F9 KAPAT");
    Gui::Label(box.Sub(16, 34, 60, 24), "Sunucu:");
    Gui::TextField(box.Sub(76, 34, 176, 24), address, {.maxLength = 80});
    Gui::Label(box.Sub(262, 34, 38, 24), "Port:");
    Gui::TextField(box.Sub(300, 34, 64, 24), port, {.maxLength = 5});
    Gui::Label(box.Sub(16, 62, 348, 38), "Durum: " + manager->Status(), Skin::Label.Wrapped());
    DrawButtons(box);
    Gui::Label(box.Sub(16, 176, 348, 22), fmt::format("VDS: UDP {} portu açık olmalı.", port));
    Gui::BlockPointer(box);
}

// Both roles are read once, so the four buttons of one pass agree even when a click has just
// started something.
void NetworkConnectionHud::DrawButtons(const Rect& box) {
    const bool client = Net::Client::Active();
    const bool server = Net::Server::Active();
    const auto offerStart = [&](float left, std::string_view caption, void (Net::Manager::*start)()) {
        const GuiEnabledIf idle(!client && !server);
        if (!Gui::Button(box.Sub(left, 104, 112, 30), caption)) return;
        // The fields must reach the settings before the start call, or it would run with the
        // previous address and port.
        ApplyFields();
        (manager.Get()->*start)();
    };
    offerStart(16, "HOST TEST", &Net::Manager::StartHost);
    offerStart(134, "SERVER", &Net::Manager::StartServer);
    offerStart(252, "CLIENT", &Net::Manager::StartClient);

    const GuiEnabledIf running(client || server);
    if (!Gui::Button(box.Sub(16, 140, 348, 30), "BAĞLANTIYI DURDUR")) return;
    // A host is client and server at once, so this pair is tested before either role alone.
    if (client && server)
        manager->StopHost();
    else if (server)
        manager->StopServer();
    else
        manager->StopClient();
}

void NetworkConnectionHud::ApplyFields() {
    Net::Settings& config = manager->Config;
    config.Address = Text::IsBlank(address) ? std::string(NetworkBootstrap::DefaultAddress) : Text::Trim(address);
    config.Port = NetworkBootstrap::ParsePort(port);
    Preferences::SetString("Galeborne.Network.Address", config.Address);
    Preferences::SetInt("Galeborne.Network.Port", config.Port);
    Preferences::Save();
}

}
