#pragma once

#include "engine/core/Handle.h"
#include "engine/net/Frames.h"
#include "engine/net/Networked.h"

#include <any>
#include <memory>

namespace Galeborne::Net {

class Link;

/// One client as the server sees it. Over a wait, hold `shared_from_this()` and ask `IsOpen()` afterwards.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(int id, std::shared_ptr<Link> link);

    /// Counts up from 1 and is never used twice.
    [[nodiscard]] int Id() const { return id; }
    /// The peer's IP address as text, without the port.
    [[nodiscard]] std::string RemoteAddress() const;
    [[nodiscard]] bool IsOpen() const;
    [[nodiscard]] bool IsAuthenticated() const { return authenticated; }
    /// The client has asked for the world, and is sent the objects that it may see.
    [[nodiscard]] bool IsReady() const { return ready; }
    [[nodiscard]] Networked* Player() const { return player.Get(); }

    template <HandshakeMessage Message>
    void Send(const Message& message) {
        SendFrame(HandshakeFrame(message));
    }

    /// Safe inside any handler. What was sent before still arrives; the manager hears of it before the frame ends.
    void Disconnect();

    /// Who the authenticator found the peer to be; read it with `std::any_cast<T>(&AuthenticationData)`.
    std::any AuthenticationData;

private:
    friend class ServerSession;
    friend class ServerWorld;

    void SendFrame(Bytes frame);

    int id;
    std::shared_ptr<Link> link;
    bool authenticated = false;
    bool ready = false;
    Handle<Networked> player;
};

}
