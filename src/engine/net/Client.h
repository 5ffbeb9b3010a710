#pragma once

#include "engine/net/Frames.h"
#include "engine/net/Networked.h"

#include <functional>

namespace Galeborne::Net {

/// The process's client, which `Manager` starts and stops. Without one, queries give nothing and the rest does nothing.
class Client {
public:
    /// From the start of an attempt until it fails or the connection ends.
    [[nodiscard]] static bool Active();
    /// From the moment the authenticator accepts.
    [[nodiscard]] static bool Connected();
    /// Seconds, smoothed.
    [[nodiscard]] static double RoundTripTime();
    /// A message is overdue. Whatever is sent meanwhile waits behind it, and reaches the server all at once.
    [[nodiscard]] static bool Stalled();

    [[nodiscard]] static Networked* LocalPlayer();
    [[nodiscard]] static std::size_t SpawnedCount();
    [[nodiscard]] static Networked* Find(NetId id);

    template <class T>
    [[nodiscard]] static T* Find(NetId id) {
        return dynamic_cast<T*>(Find(id));
    }

    template <HandshakeMessage Message>
    static void Send(const Message& message) {
        SendFrame(HandshakeFrame(message));
    }

    /// Handshake messages keep arriving after the client has been accepted.
    template <HandshakeMessage Message>
    static void Listen(std::function<void(Message)> handler) {
        SetHandler(Message::Id, [handler = std::move(handler)](Reader& reader) { handler(reader.Last<Message>()); });
    }

    template <HandshakeMessage Message>
    static void StopListening() {
        SetHandler(Message::Id, nullptr);
    }

private:
    friend class Networked;

    static void SendFrame(Bytes frame);
    static void SetHandler(std::uint8_t id, std::function<void(Reader&)> handler);
};

}
