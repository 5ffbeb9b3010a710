#pragma once

#include "engine/net/Protocol.h"

namespace Galeborne::Net {

/// The first byte of every reliable message between client and server.
enum class Frame : std::uint8_t {
    Handshake, // either way: message id, message
    Join,      // to the server: the accepted client asks for the world and its player object
    Command,   // to the server: object id, call
    Reply,     // object id, call
    Broadcast, // object id, call
    Spawn,     // object id, template path, whether it is the client's own, placement, full state
    Despawn,   // object id
    Changes,   // object id, dirty mask, values
    Placement, // object id, placement
};

template <class... Values>
[[nodiscard]] Writer BeginFrame(Frame frame, const Values&... values) {
    Writer writer;
    writer.Write(static_cast<std::uint8_t>(frame));
    (writer.Write(values), ...);
    return writer;
}

template <HandshakeMessage Message>
[[nodiscard]] Buffer HandshakeFrame(const Message& message) {
    return BeginFrame(Frame::Handshake, std::uint8_t{Message::Id}, message).Take();
}

[[nodiscard]] inline Buffer CallFrame(Frame frame, NetId id, Bytes call) {
    Writer writer = BeginFrame(frame, id);
    writer.Append(call);
    return writer.Take();
}

}
