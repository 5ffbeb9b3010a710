/*
 * Runs the process's server and clients off engine events: input is taken when a frame begins,
 * output leaves when its late part has ended, and the server alone reads ahead while the engine
 * idles. `ServerSession::Current` and `ClientWorld::Current` say what is active. A client that was
 * stopped is no longer reached through the latter, but stays in `clients` and is still received
 * and flushed until its session has finished.
 */
#include "engine/net/Manager.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/net/ClientWorld.h"
#include "engine/net/Server.h"
#include "engine/net/ServerSession.h"

namespace Galeborne::Net {

Manager* Manager::Instance() {
    return Scene::First<Manager>(Inactive::Include);
}

void Manager::OnCreate() {
    Engine::FrameBegan.Subscribe(this, &Manager::Receive);
    Engine::LateFrameEnded.Subscribe(this, &Manager::Flush);
    Engine::Idling.Subscribe(this, &Manager::ReadAhead);
}

void Manager::OnDestroy() {
    Shutdown();
}

void Manager::OnQuit() {
    Shutdown();
}

void Manager::Shutdown() {
    StopHost();
    // No later flush will carry the last messages of these clients, so links that are still
    // established are closed at once. The list is emptied before the first is touched.
    for (const auto& client : std::exchange(clients, {}))
        if (Link* link = client->session.Established()) link->CloseNow();
}

void Manager::Receive() {
    const double now = Clock::PreciseUnscaledTime();
    if (const auto server = ServerSession::Current) server->Receive(now);
    // Walks a copy, since a handler that starts a client adds to `clients` and would invalidate
    // the iterators of this loop.
    for (const auto& client : std::vector(clients)) client->Receive(now);
}

void Manager::ReadAhead() {
    if (const auto server = ServerSession::Current) server->ReadAhead(Clock::PreciseUnscaledTime());
}

void Manager::Flush() {
    const double now = Clock::PreciseUnscaledTime();
    if (const auto server = ServerSession::Current) server->Flush(now);
    for (const auto& client : std::vector(clients)) client->Flush(now);
    std::erase_if(clients,
                  [](const auto& client) { return client != ClientWorld::Current && client->session.IsFinished(); });
}

void Manager::StartServer() {
    if (Server::Active()) return;
    const std::optional<Address> local = Address::Parse(Config.BindAddress, Config.Port);
    if (!local) throw std::runtime_error(fmt::format("cannot listen on \"{}\": not an IP address", Config.BindAddress));

    // Set before the authenticator and the hook run, so that both find the server. If the
    // constructor throws, neither runs.
    ServerSession::Current = std::make_shared<ServerSession>(*this, *local);
    if (authenticator) authenticator->OnServerStart();
    if (Engine::IsHeadless()) Engine::SetTargetFrameRate(Config.SendRate);
    OnServerStarted();
}

void Manager::StartClient() {
    if (!ClientWorld::Current) Connect(Config.Address, Config.Port, false);
}

void Manager::StartHost() {
    if (ClientWorld::Current) return;
    StartServer();
    // `OnServerStarted` may have stopped the server again.
    if (!Server::Active()) return;
    // The client of a host talks to its own server like any other, but shares its objects.
    const Address bound = Address::Parse(Config.BindAddress, 0).value();
    Connect(bound == bound.Wildcard() ? "127.0.0.1" : bound.Host(), Server::Port(), true);
}

void Manager::Connect(const std::string& host, std::uint16_t port, bool hosted) {
    ClientWorld::Current = clients.emplace_back(std::make_shared<ClientWorld>(*this, host, port, hosted));
    if (authenticator) authenticator->OnClientStart();
    OnClientStarted();
}

void Manager::StopServer() {
    if (const auto server = ServerSession::Current) server->Stop();
}

void Manager::StopClient() {
    if (const auto client = ClientWorld::Current) client->Stop();
}

void Manager::StopHost() {
    StopClient();
    StopServer();
}

void Manager::OnPlayerRequested(Connection& connection) {
    Entity* entity = Scene::Instantiate(Config.PlayerTemplate);
    Networked* player = entity ? entity->Get<Networked>() : nullptr;
    if (!player) throw std::runtime_error(fmt::format("the player template \"{}\" is missing", Config.PlayerTemplate));
    Server::AttachPlayer(connection, *player);
}

}
