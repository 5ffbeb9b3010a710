/*
 * Forwards static calls to the session in `ServerSession::Current`, and gives zero, null, an empty
 * list or does nothing when there is none. Calls that may run game code go through `Session()`:
 * its temporary copy lasts to the end of the full expression, so a hook that stops the server
 * clears `Current` without destroying the session under the call.
 */
#include "engine/net/Server.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/net/ServerSession.h"

namespace Galeborne::Net {

namespace {

/// A copy, which keeps the server's memory while a hook stops it.
std::shared_ptr<ServerSession> Session() {
    return ServerSession::Current;
}

}

bool Server::Active() {
    return ServerSession::Current != nullptr;
}

bool Server::Require(std::string_view operation) {
    if (!Active())
        Log::Warning("[NETWORK] {} is a server operation, and was called while no server is active.", operation);
    return Active();
}

std::uint16_t Server::Port() {
    return Active() ? Session()->listener.Port() : 0;
}

std::vector<Connection*> Server::Connections() {
    std::vector<Connection*> open;
    if (const auto server = Session())
        for (const auto& connection : server->connections)
            if (connection->IsOpen()) open.push_back(connection.get());
    // Closed connections stay in the session's list until it retires them, hence the filter. These
    // pointers keep no connection alive.
    return open;
}

int Server::ConnectionCount() {
    return Active() ? Session()->AcceptedCount() : 0;
}

Connection* Server::FindConnection(int id) {
    const std::vector<Connection*> open = Connections();
    const auto found = std::ranges::find(open, id, &Connection::Id);
    return found == open.end() ? nullptr : *found;
}

void Server::Spawn(Networked& object) {
    if (Active()) Session()->world.Spawn(object, nullptr);
}

void Server::Destroy(Networked& object) {
    // Without a server there are no clients to tell and no `OnServerStop` to run, so the entity
    // goes directly.
    Active() ? Session()->world.Destroy(object) : object.Owner().Destroy();
}

std::size_t Server::SpawnedCount() {
    return Active() ? Session()->world.Count() : 0;
}

Networked* Server::Find(NetId id) {
    return Active() ? ServerSession::Current->world.Find(id) : nullptr;
}

void Server::AttachPlayer(Connection& connection, Networked& object) {
    if (Active()) Session()->world.Attach(connection, object);
}

void Server::DetachPlayer(Connection& connection) {
    if (Active()) Session()->world.Detach(connection);
}

void Server::SetInterest(Interest* interest) {
    if (Active()) Session()->world.interest = interest;
}

void Server::RebuildObservers() {
    if (Active()) Session()->world.RebuildObservers();
}

void Server::SetHandler(std::uint8_t id, std::function<void(Connection&, Reader&)> handler) {
    // `StopListening` stores an empty function here, which the session treats as an unknown
    // handshake message: its sender is disconnected.
    if (Active()) Session()->handlers[id] = std::move(handler);
}

}
