#include "engine/net/ServerSession.h"

#include "engine/core/Log.h"
#include "engine/core/LogThrottle.h"

#include <deque>

namespace Galeborne::Net {

namespace {

/// Connections that have proved nothing take no accepted client's place; beyond this many, some go.
constexpr std::ptrdiff_t MaxUnauthenticated = 256;
/// What one client sends beyond this in a frame waits for the next.
constexpr int MaxMessagesPerFrame = 64;

/// Runs what a peer has caused. Whatever goes wrong costs that peer its connection.
template <class Action>
void OnBehalfOf(Connection& connection, Action&& action) {
    try {
        action();
    } catch (const MalformedMessage&) {
        // As often as peers like: the log hears of it now and then.
        LogThrottle::Peers().Warning(
            connection.IsAuthenticated() ? "[NETWORK] Dropped a captain's connection for a malformed message"
                                         : "[NETWORK] Dropped a stranger's connection for a malformed message",
            "[NETWORK] Dropped connection {}: {}", connection.Id(), Log::Describe(std::current_exception()));
        connection.Disconnect();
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
    std::vector<std::shared_ptr<Link>> opened = listener.Receive(now);
    MakeRoom(opened, now);
    for (std::shared_ptr<Link>& link : opened)
        if (link->IsOpen()) Open(std::move(link));
    for (const auto& connection : std::vector(connections))
        OnBehalfOf(*connection, [&] { ReceiveFrames(*connection); });
    RetireClosed();
}

void ServerSession::MakeRoom(const std::vector<std::shared_ptr<Link>>& opened, double now) {
    const auto isStranger = [](const auto& c) { return !c->authenticated && c->IsOpen(); };
    // The strangers kept so far fit, so those just opened are always enough to close.
    std::ptrdiff_t excess = std::ranges::count_if(connections, isStranger) + std::ssize(opened) - MaxUnauthenticated;
    if (excess <= 0) return;

    // Of each address, oldest first, those that may go. One whose credentials are being checked stays.
    std::map<Address, std::deque<Link*>> expendable;
    for (const auto& connection : connections)
        if (isStranger(connection) && !(manager.authenticator && manager.authenticator->IsChecking(*connection)))
            expendable[{connection->link->Peer().ip, 0}].push_back(connection->link.get());
    for (const auto& link : opened) expendable[{link->Peer().ip, 0}].push_back(link.get());

    // The address with the most gives up its oldest, so that one which floods the server pushes out only its own.
    for (; excess > 0; --excess) {
        const auto crowd =
            std::ranges::max_element(expendable, {}, [](const auto& entry) { return entry.second.size(); });
        Link* oldest = crowd->second.front();
        crowd->second.pop_front();
        floodReport.Count(oldest->Peer(), now);
        oldest->CloseNow();
    }
}

void ServerSession::Open(std::shared_ptr<Link> link) {
    if (stopped || AcceptedCount() >= manager.Config.MaxConnections) return link->CloseNow();

    const auto connection = std::make_shared<Connection>(++lastConnectionId, std::move(link));
    connections.push_back(connection);
    OnBehalfOf(*connection, [&] {
        manager.authenticator ? manager.authenticator->OnServerConnection(*connection) : Admit(*connection);
    });
}

void ServerSession::Admit(Connection& connection) {
    if (connection.authenticated || !connection.IsOpen()) return;
    if (AcceptedCount() >= manager.Config.MaxConnections) {
        LogThrottle::Peers().Warning("[NETWORK] Refused connections: the server is full",
                                     "[NETWORK] Refused connection {}: the server is full", connection.Id());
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
    floodReport.Report(now);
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
        LogThrottle::Peers().Warning("[NETWORK] Dropped captains' connections that failed",
                                     "[NETWORK] Dropped connection {}: {}", connection.Id(), failure);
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
