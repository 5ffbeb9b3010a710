/*
 * Sets up networking at start-up: one entity that carries the manager, its authenticator and the
 * services beside them, configured from the command line. CreateRuntime registers the templates,
 * adds the components and then gives the manager its settings and authenticator. The option
 * readers keep no state and can be called without that entity.
 */
#include "online/session/NetworkBootstrap.h"

#include "engine/core/Process.h"
#include "engine/core/Scene.h"
#include "engine/text/Text.h"
#include "online/avatar/NetworkPlayerAvatar.h"
#include "online/session/GaleborneNetworkAuthenticator.h"
#include "online/session/GaleborneNetworkManager.h"
#include "online/session/LoadTestLogin.h"
#include "online/session/MapInterestManagement.h"
#include "online/session/NetworkNpcAvatar.h"
#include "online/session/NetworkNpcWorldManager.h"
#include "online/session/NetworkReconnectOverlay.h"
#include "online/session/SeaPearlWorld.h"

#include <utility>

namespace Galeborne::Online {

namespace {

// Both addresses fall back to loopback, so a server that other machines should reach needs
// "-bind=" on its command line.
Net::Settings ReadSettings() {
    return {.Address = NetworkBootstrap::ReadAddress(),
            .BindAddress = Process::Option("-bind=").value_or(std::string(NetworkBootstrap::DefaultAddress)),
            .Port = NetworkBootstrap::ReadPort(),
            .MaxConnections = 100,
            .SendRate = 15,
            .InactivityTimeout = 45,
            .PlayerTemplate = std::string(AvatarProtocol::Template),
            .SpawnableTemplates = {std::string(NetworkNpcProtocol::Template)}};
}

}

void NetworkBootstrap::CreateRuntime() {
    // An inactive manager counts too, so a second call never builds a second network entity.
    if (Scene::First<Net::Manager>(Inactive::Include)) return;

    // The settings name these templates for spawning, so they are registered before the manager
    // exists.
    NetworkPlayerAvatar::RegisterTemplate();
    Scene::RegisterTemplate(std::string(NetworkNpcProtocol::Template), NetworkNpcAvatar::BuildTemplate);

    Entity& network = Scene::Create("GaleborneNetwork");
    network.Add<MapInterestManagement>();
    auto& authenticator = network.Add<GaleborneNetworkAuthenticator>();
    auto& manager = network.Add<GaleborneNetworkManager>();
    manager.Config = ReadSettings();
    manager.SetAuthenticator(&authenticator);
    network.Add<NetworkNpcWorldManager>().SetNpcTemplate(std::string(NetworkNpcProtocol::Template));
    network.Add<SeaPearlWorld>();
    network.Add<NetworkReconnectOverlay>().Initialize(&manager);

    // A launcher's session may have begun before there was a manager to hear of it.
    manager.OnAuthenticated();
}

// The number must fit sixteen bits: "70000" and "-1" give 7777, while "0" passes and is returned
// as 0.
uint16_t NetworkBootstrap::ParsePort(std::string_view text) {
    const auto port = Text::ParseInt(text);
    return port && std::in_range<uint16_t>(*port) ? static_cast<uint16_t>(*port) : DefaultPort;
}

uint16_t NetworkBootstrap::ReadPort() {
    return ParsePort(Process::Option("-port=").value_or(""));
}

std::string NetworkBootstrap::ReadAddress() {
    return Process::Option("-host=").value_or(std::string(DefaultAddress));
}

// With several ids the first one is used.
std::string NetworkBootstrap::ReadLocalLoadTestId() {
    const auto ids = LoadTestLogin::Ids();
    return ids.empty() ? std::string() : ids.front();
}

}
