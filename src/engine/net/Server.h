#pragma once

#include "engine/net/Connection.h"

#include <functional>

namespace Galeborne::Net {

class Interest;

/// The process's server, which `Manager` starts and stops. Without one, queries give nothing and the rest does nothing.
///
///     Bell* bell = Scene::Instantiate(BellProtocol::Template)->Get<Bell>();
///     bell->Owner().SetPosition(where);   // configure first: the spawn carries pose and state
///     Net::Server::Spawn(*bell);
///     ...
///     Net::Server::Destroy(*bell);
class Server {
public:
    [[nodiscard]] static bool Active();
    /// `Active()`, with a warning that names the operation when it is false: the first line of server-only methods.
    [[nodiscard]] static bool Require(std::string_view operation);
    /// The port really listened on, also when 0 was asked for.
    [[nodiscard]] static std::uint16_t Port();

    /// The open connections, accepted or not, oldest first.
    [[nodiscard]] static std::vector<Connection*> Connections();
    /// How many open connections the authenticator has accepted.
    [[nodiscard]] static int ConnectionCount();
    /// Null once that connection has closed.
    [[nodiscard]] static Connection* FindConnection(int id);

    static void Spawn(Networked& object);
    /// Runs the object's `OnServerStop`, removes it from all clients and destroys its entity. Safe inside its handlers.
    static void Destroy(Networked& object);
    [[nodiscard]] static std::size_t SpawnedCount();
    [[nodiscard]] static Networked* Find(NetId id);

    template <class T>
    [[nodiscard]] static T* Find(NetId id) {
        return dynamic_cast<T*>(Find(id));
    }

    /// Makes the object the connection's own, spawning it if need be. One that was detached keeps its id.
    static void AttachPlayer(Connection& connection, Networked& object);
    /// The connection's player object lives on without an owner.
    static void DetachPlayer(Connection& connection);

    /// Null lets everybody see everything.
    static void SetInterest(Interest* interest);
    /// Asks the interest management anew about every object and every connection.
    static void RebuildObservers();

    /// Handshake messages are the only ones that pass before a connection is accepted.
    template <HandshakeMessage Message>
    static void Listen(std::function<void(Connection&, Message)> handler) {
        SetHandler(Message::Id, [handler = std::move(handler)](Connection& connection, Reader& reader) {
            handler(connection, reader.Last<Message>());
        });
    }

    template <HandshakeMessage Message>
    static void StopListening() {
        SetHandler(Message::Id, nullptr);
    }

private:
    static void SetHandler(std::uint8_t id, std::function<void(Connection&, Reader&)> handler);
};

}
