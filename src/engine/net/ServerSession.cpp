#include "engine/net/ServerSession.h"

#include "engine/core/Log.h"

namespace Galeborne::Net {

namespace {

/// Connections that have proved nothing take no accepted client's place; beyond this many, the oldest goes.
constexpr std::ptrdiff_t MaxUnauthenticated = 256;
/// What one client sends beyond this in a frame waits for the next.
constexpr int MaxMessagesPerFrame = 64;

/// Runs what a peer has caused. Whatever goes wrong costs that peer its connection.
template <class Action>
void OnBehalfOf(Connection& connection, Action&& action) {
    try {
        action();
    } catch (...) {
        Log::Warning("[NETWORK] Dropped connection {}: {}", connection.Id(), Log::Describe(std::current_exception()));
        connection.Disconnect();
    }
}

}

ServerSession::ServerSession(Manager& manager, const Address& local)
    : listener(local, manager.Config.InactivityTimeout), manager(manager) {}

int ServerSession::AcceptedCount() const {
    return static_cast<int>(
        std::ranges::count_if(connections, [](const auto& c) { return c->authenticated && c->IsOpen(); }));
}

void ServerSession::Receive(double now) {
    for (std::shared_ptr<Link>& link : listener.Receive(now)) Open(std::move(link));
    for (const auto& connection : std::vector(connections))
        OnBehalfOf(*connection, [&] { ReceiveFrames(*connection); });
    RetireClosed();
}

void ServerSession::Open(std::shared_ptr<Link> link) {
    if (stopped || AcceptedCount() >= manager.Config.MaxConnections) return link->CloseNow();
    const auto isStranger = [](const auto& c) { return !c->authenticated && c->IsOpen(); };
    if (std::ranges::count_if(connections, isStranger) >= MaxUnauthenticated)
        (*std::ranges::find_if(connections, isStranger))->link->CloseNow();

    const auto connection = std::make_shared<Connection>(++lastConnectionId, std::move(link));
    connections.push_back(connection);
    OnBehalfOf(*connection, [&] {
        manager.authenticator ? manager.authenticator->OnServerConnection(*connection) : Admit(*connection);
    });
}

void ServerSession::Admit(Connection& connection) {
    if (connection.authenticated || !connection.IsOpen()) return;
    if (AcceptedCount() >= manager.Config.MaxConnections) {
        Log::Warning("[NETWORK] Refused connection {}: the server is full", connection.Id());
        return connection.Disconnect();
    }
    connection.authenticated = true;
    manager.OnServerAccepted(connection);
}

void ServerSession::ReceiveFrames(Connection& connection) {
    for (int i = 0; i < MaxMessagesPerFrame; ++i) {
        const std::optional<Bytes> frame = connection.link->ReceiveReliable();
        if (!frame) return;
        Reader reader(*frame);
        ReceiveFrame(connection, reader);
    }
}

void ServerSession::ReceiveFrame(Connection& connection, Reader& reader) {
    const auto frame = reader.Fixed<Frame>();
    if (frame == Frame::Handshake) {
        // A copy: the handler may remove itself.
        const auto handler = handlers[reader.Next<std::uint8_t>()];
        if (!handler) throw MalformedMessage("unknown handshake message");
        handler(connection, reader);
    } else if (!connection.authenticated) {
        throw MalformedMessage("a game message came before the handshake was over");
    } else if (frame == Frame::Command) {
        world.ReceiveCommand(connection, reader);
    } else if (frame == Frame::Join && !connection.ready) {
        world.AddViewer(connection);
        manager.OnPlayerRequested(connection);
    } else {
        throw MalformedMessage("unexpected message");
    }
}

void ServerSession::Flush(double now) {
    RetireClosed();
    if (stopped) return;

    // Half an interval of slack either way, so that a server whose frame rate is the send rate misses no tick.
    const double interval = 1.0 / manager.Config.SendRate;
    if (now + interval / 2 >= nextTickAt) {
        nextTickAt = std::max(nextTickAt, now - interval / 2) + interval;
        Log::Guard([&] { world.Publish(now); });
    }
    listener.Flush();
}

void ServerSession::RetireClosed() {
    // From the start each time: a disconnect handler may close others, or stop the server.
    while (true) {
        const auto closed = std::ranges::find_if(connections, [](const auto& c) { return !c->IsOpen(); });
        if (closed == connections.end()) return;
        const std::shared_ptr<Connection> connection = std::move(*closed);
        connections.erase(closed);
        Retire(*connection);
    }
}

void ServerSession::Retire(Connection& connection) {
    world.RemoveViewer(connection);
    connection.ready = false;
    // The authenticator may have registered one that the full server then refused.
    if (!connection.authenticated && !connection.AuthenticationData.has_value()) return;

    if (const std::string& failure = connection.link->Failure(); !failure.empty())
        Log::Warning("[NETWORK] Dropped connection {}: {}", connection.Id(), failure);
    Log::Guard([&] { manager.OnServerDisconnected(connection); });
    if (Networked* player = connection.Player()) world.Destroy(*player);
}

void ServerSession::Stop() {
    if (std::exchange(stopped, true)) return;
    listener.CloseNow();
    RetireClosed();
    world.DestroyAll();
    if (manager.authenticator) Log::Guard([&] { manager.authenticator->OnServerStop(); });
    const auto self = std::exchange(Current, nullptr);
    Log::Guard([&] { manager.OnServerStopped(); });
}

}
