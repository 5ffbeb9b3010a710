/*
 * Translates between datagrams and packets: one byte of kind, eight of token, then the body.
 * Parsing checks length and kind only; whoever takes the packet must judge the token and body.
 */
#include "engine/net/Packet.h"

#include <algorithm>

namespace Galeborne::Net {

std::optional<Packet> Packet::Parse(Bytes datagram) {
    if (datagram.size() < HeaderSize) return std::nullopt;
    ByteReader reader(datagram);
    const auto kind = reader.Fixed<PacketKind>();
    if (kind < PacketKind::Hello || kind > PacketKind::Goodbye) return std::nullopt;
    const auto token = reader.Fixed<std::uint64_t>();
    // The body is a view into the datagram and must not outlive it.
    return Packet{kind, token, reader.Rest()};
}

std::optional<std::uint64_t> Packet::Number() const {
    if (body.size() != sizeof(std::uint64_t)) return std::nullopt;
    return ByteReader(body).Fixed<std::uint64_t>();
}

void SendPacket(Socket& socket, const Address& to, PacketKind kind, std::uint64_t token, Bytes body) {
    // Checked before the copy, which would otherwise run past the fixed array.
    if (body.size() > Packet::MaxBodySize) throw std::length_error("the datagram is too long to be sent");
    std::array<std::uint8_t, MaxDatagramSize> datagram;
    datagram[0] = static_cast<std::uint8_t>(kind);
    std::memcpy(&datagram[1], &token, sizeof token);
    // An empty body may have a null pointer, which `memcpy` does not allow.
    if (!body.empty()) std::memcpy(&datagram[Packet::HeaderSize], body.data(), body.size());
    socket.Send(to, Bytes(datagram).first(Packet::HeaderSize + body.size()));
}

void SendPacket(Socket& socket, const Address& to, PacketKind kind, std::uint64_t token, std::uint64_t number) {
    SendPacket(socket, to, kind, token, std::bit_cast<std::array<std::uint8_t, sizeof number>>(number));
}

}
