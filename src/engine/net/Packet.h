#pragma once

#include "engine/net/Transport.h"

namespace Galeborne::Net {

/// A connection opens with Hello, Challenge, Confirm and Welcome. The challenge's cookie proves that the client
/// receives at its address, and from then on is the token that every datagram of the connection carries.
enum class PacketKind : std::uint8_t {
    Hello = 0xa1, // token: the client's nonce; body: `ProtocolMark`, which also makes it as long as its answer
    Challenge,    // token: the nonce; body: the cookie
    Confirm,      // token: the cookie; body: the nonce
    Welcome,
    Reliable,
    Unreliable,
    Goodbye,
};

inline constexpr std::uint64_t ProtocolMark = 0x0001'4e52'4f42'4c47;

/// A datagram, opened.
struct Packet {
    static constexpr std::size_t HeaderSize = 9;
    static constexpr std::size_t MaxBodySize = MaxDatagramSize - HeaderSize;

    PacketKind kind;
    std::uint64_t token;
    Bytes body;

    [[nodiscard]] static std::optional<Packet> Parse(Bytes datagram);
    /// The body of an opening packet; none when it has another size.
    [[nodiscard]] std::optional<std::uint64_t> Number() const;
};

void SendPacket(Socket& socket, const Address& to, PacketKind kind, std::uint64_t token, Bytes body = {});
void SendPacket(Socket& socket, const Address& to, PacketKind kind, std::uint64_t token, std::uint64_t number);

}
