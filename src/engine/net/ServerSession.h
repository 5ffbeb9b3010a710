#pragma once

#include "engine/net/FloodReport.h"
#include "engine/net/Listener.h"
#include "engine/net/Manager.h"
#include "engine/net/ServerWorld.h"

namespace Galeborne::Net {

/// The running server: it takes connections from their opening to their end. The game reaches it through `Server`.
class ServerSession {
public:
    /// Null while no server is active.
    static inline std::shared_ptr<ServerSession> Current;

    ServerSession(Manager& manager, const Address& local);

    void Receive(double now);
    /// Between frames: takes in what has arrived, before the socket fills up.
    void ReadAhead(double now);
    void Flush(double now);
    void Admit(Connection& connection);
    /// The authenticator has refused its credentials, and tells the peer why before it closes the connection.
    void Refused(const Connection& connection);
    void Stop();

    [[nodiscard]] int AcceptedCount() const;

    Listener listener;
    ServerWorld world;
    /// Oldest first. One that has closed stays until the manager has been told.
    std::vector<std::shared_ptr<Connection>> connections;
    std::map<std::uint8_t, std::function<void(Connection&, Reader&)>> handlers;

private:
    /// How many links may open this frame: all that are kept of those that have not signed in must fit.
    [[nodiscard]] std::size_t Room(double now) const;
    /// Whether this one, which has not signed in, may be closed to make room for others.
    [[nodiscard]] bool Expendable(const Connection& connection, double now) const;
    /// Closes the oldest strangers of the most crowded hosts, until all that are left fit.
    void MakeRoom(const std::vector<std::shared_ptr<Link>>& opened, double now);
    void Open(std::shared_ptr<Link> link);
    void ReceiveFrames(Connection& connection);
    void ReceiveFrame(Connection& connection, Reader& reader);
    void RetireClosed();
    void Retire(Connection& connection);
    /// Runs what a peer has caused. Whatever goes wrong costs that peer its connection.
    template <class Action>
    void OnBehalfOf(Connection& connection, Action&& action);

    Manager& manager;
    FloodReport floodReport;
    int lastConnectionId = 0;
    double receivedAt = 0;
    double nextTickAt = 0;
    bool stopped = false;
};

}
