#include "engine/net/ServerSession.h"

#include "engine/core/Log.h"
#include "engine/core/LogThrottle.h"

#include <deque>

namespace Galeborne::Net {

namespace {

/// Connections that have proved nothing take no accepted client's place; beyond this many, some go.
constexpr std::ptrdiff_t MaxUnauthenticated = 256;
/// What one frame costs at most in new connections, however many hosts confirm their handshakes in it.
constexpr std::ptrdiff_t MaxOpenedPerFrame = 32;
/// A connection is given that long to send its credentials before it may be closed to make room: enough for a client
/// on the far side of the world, and a newcomer's cannot be closed by many others opened right after it.
constexpr double SecondsToSpeak = 0.5;
/// What one client sends beyond this in a frame waits for the next.
constexpr int MaxMessagesPerFrame = 64;
/// Segments that a connection which has not signed in may have arrived unread: a sign-in needs one, or a few for the
/// longest. However much strangers send, each makes the server hold at most this many, about 9 KiB.
constexpr std::uint32_t SignInSegments = 8;

bool IsStranger(const std::shared_ptr<Connection>& connection) {
    return !connection->IsAuthenticated() && connection->IsOpen();
}

}

template <class Action>
void ServerSession::OnBehalfOf(Connection& connection, Action&& action) {
    try {
        action();
    } catch (const MalformedMessage&) {
        // As often as peers like: the log hears of it now and then.
        LogThrottle::Peers().Warning(
            connection.IsAuthenticated() ? "[NETWORK] Dropped a captain's connection for a malformed message"
                                         : "[NETWORK] Dropped a stranger's connection for a malformed message",
            "[NETWORK] Dropped connection {}: {}", connection.Id(), Log::Describe(std::current_exception()));
        // No client sends one: a stranger's is a sign-in refused like any other.
        if (!connection.IsAuthenticated()) Refused(connection);
        connection.Disconnect();
    } catch (...) {
        Log::Warning("[NETWORK] Dropped connection {}: {}", connection.Id(), Log::Describe(std::current_exception()));
        connection.Disconnect();
    }
}

ServerSession::ServerSession(Manager& manager, const Address& local)
    : listener(local, manager.Config.InactivityTimeout), manager(manager) {}

int ServerSession::AcceptedCount() const {
    return static_cast<int>(
        std::ranges::count_if(connections, [](const auto& c) { return c->authenticated && c->IsOpen(); }));
}

void ServerSession::Receive(double now) {
    receivedAt = now;
    std::vector<std::shared_ptr<Link>> opened = listener.Receive(now, Room(now));
    MakeRoom(opened, now);
    for (std::shared_ptr<Link>& link : opened)
        if (link->IsOpen()) Open(std::move(link));
    for (const auto& connection : std::vector(connections))
        OnBehalfOf(*connection, [&] { ReceiveFrames(*connection); });
    RetireClosed();
}

void ServerSession::ReadAhead(double now) {
    listener.ReadAhead(now);
}

bool ServerSession::Expendable(const Connection& connection, double now) const {
    // One whose credentials have come stays, also while they wait in its link to be read this frame, as does one that
    // has had no time to send them.
    if (connection.link->HasReliable()) return false;
    if (manager.authenticator && manager.authenticator->IsChecking(connection)) return false;
    return now - connection.link->OpenedAt() >= SecondsToSpeak;
}

std::size_t ServerSession::Room(double now) const {
    const std::ptrdiff_t kept =
        std::ranges::count_if(connections, [&](const auto& c) { return IsStranger(c) && !Expendable(*c, now); });
    return static_cast<std::size_t>(std::clamp(MaxUnauthenticated - kept, std::ptrdiff_t(0), MaxOpenedPerFrame));
}

void ServerSession::MakeRoom(const std::vector<std::shared_ptr<Link>>& opened, double now) {
    std::ptrdiff_t excess = std::ranges::count_if(connections, IsStranger) + std::ssize(opened) - MaxUnauthenticated;
    if (excess <= 0) return;

    // Of each host, oldest first, those that may go. The room given to the listener leaves enough of them.
    std::map<Address, std::deque<Connection*>> expendable;
    for (const auto& connection : connections)
        if (IsStranger(connection) && Expendable(*connection, now))
            expendable[connection->link->Peer().HostPart()].push_back(connection.get());

    // The host with the most gives up its oldest, so that one which floods the server pushes out only its own. Of
    // hosts that have as many, the one whose oldest is oldest: many hosts that flood the server together push out
    // their own first, never a newcomer's that came after them.
    for (; excess > 0 && !expendable.empty(); --excess) {
        const auto crowd = std::ranges::max_element(expendable, {}, [](const auto& entry) {
            return std::pair(entry.second.size(), -entry.second.front()->Id());
        });
        Connection* oldest = crowd->second.front();
        crowd->second.pop_front();
        if (crowd->second.empty()) expendable.erase(crowd);
        floodReport.Closed(oldest->link->Peer(), now);
        oldest->link->CloseNow();
    }
}

void ServerSession::Open(std::shared_ptr<Link> link) {
    if (stopped || AcceptedCount() >= manager.Config.MaxConnections) return link->CloseNow();

    link->LimitInput(SignInSegments);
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
    connection.link->LiftInputLimit();
    listener.SignedIn(*connection.link);
    manager.OnServerAccepted(connection);
}

void ServerSession::Refused(const Connection& connection) {
    floodReport.Refused(connection.link->Peer(), receivedAt);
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
    listener.Departed(*connection.link);
    world.RemoveViewer(connection);
    connection.ready = false;
    // Such as a message larger than any sign-in: refused like a malformed message.
    if (!connection.authenticated && connection.link->BrokeOnMalformedInput()) Refused(connection);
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
