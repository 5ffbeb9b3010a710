#include "support/HandshakeFlooder.h"

#include "engine/net/Frames.h"
#include "engine/net/Link.h"
#include "online/session/AuthMessages.h"

#include <algorithm>

namespace Galeborne::Testing {

namespace {

/// A stall of the caller is not made up for all at once.
constexpr double MaxCatchUpSeconds = 0.1;
constexpr int MaxDatagramsPerCall = 65536;
constexpr int MaxSocketsDiscardedPerCall = 64;
/// A server takes a cookie for as long as the period in which it issued it lasts, at the least.
constexpr double CookieSeconds = 10;
/// Sockets are opened as their handshakes begin, and beyond this many the oldest is closed, with whatever connections
/// it had: a flood from more addresses than a process may have sockets for goes through them in turn.
constexpr std::size_t MaxOpenSockets = 8192;

std::uint64_t SecureSeed() {
    std::uint64_t seed = 0;
    Random::FillSecure({reinterpret_cast<std::uint8_t*>(&seed), sizeof seed});
    return seed;
}

}

HandshakeFlooder::HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server,
                                   int socketsPerAddress, double handshakesPerSecond, std::string token)
    : HandshakeFlooder(from, server, socketsPerAddress, handshakesPerSecond, Kind::Whole,
                       token.empty() ? std::vector<std::string>() : std::vector{std::move(token)}) {}

HandshakeFlooder::HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server,
                                   int socketsPerAddress, double handshakesPerSecond, Kind kind,
                                   std::vector<std::string> tokens)
    : server(server),
      handshakesPerSecond(handshakesPerSecond),
      kind(kind),
      tokens(std::move(tokens)),
      nonces(SecureSeed()) {
    for (int i = 0; i < socketsPerAddress; ++i)
        for (const Net::Address& address : from) addresses.push_back(address);
    sockets.resize(addresses.size());
}

void HandshakeFlooder::Update(double now) {
    if (!startedAt) startedAt = now;
    const auto due = static_cast<std::int64_t>((now - *startedAt) * handshakesPerSecond);
    begun = std::max(begun, due - static_cast<std::int64_t>(MaxCatchUpSeconds * handshakesPerSecond));
    if (kind == Kind::Whole)
        for (const std::size_t i : opened) Answer(i, now);
    else
        Discard();
    while (begun < due) Begin(now);
}

/// What the server sends to forged addresses never comes back to those who forged them. Here it does, and left unread
/// it would fill the system's memory for datagrams, which every socket shares.
void HandshakeFlooder::Discard() {
    for (int i = 0; i < MaxSocketsDiscardedPerCall; ++i) {
        if (opened.empty()) return;
        const auto& socket = sockets[opened[discarded++ % opened.size()]];
        while (socket->Receive()) {
        }
    }
}

void HandshakeFlooder::Begin(double now) {
    const auto number = drawn ? nonces.Bits() : static_cast<std::uint64_t>(begun);
    const std::size_t index = number % sockets.size();
    ++begun;
    if (kind != Kind::Whole) {
        if (kind == Kind::Greetings)
            Net::SendPacket(SocketFor(index), server, Net::PacketKind::Hello, nonces.Bits(), Net::ProtocolMark);
        else
            Net::SendPacket(SocketFor(index), server, Net::PacketKind::Confirm, nonces.Bits(), nonces.Bits());
        return;
    }
    // Those whose sockets have been closed since are of no use.
    while (!closedCookies.empty() &&
           (closedCookies.front().issuedAt < now - CookieSeconds || !sockets[closedCookies.front().socket]))
        closedCookies.pop_front();
    if (closedCookies.empty()) {
        Net::SendPacket(SocketFor(index), server, Net::PacketKind::Hello, nonces.Bits(), Net::ProtocolMark);
    } else {
        Cookie cookie = closedCookies.front();
        closedCookies.pop_front();
        Net::SendPacket(*sockets[cookie.socket], server, Net::PacketKind::Confirm, cookie.value, cookie.nonce);
        // The connection that it opens is a new one.
        cookie.asked = false;
        welcomedCookies.insert_or_assign(cookie.value, cookie);
    }
}

Net::Socket& HandshakeFlooder::SocketFor(std::size_t index) {
    if (sockets[index]) return *sockets[index];
    if (opened.size() >= MaxOpenSockets) {
        sockets[opened.front()].reset();
        opened.pop_front();
    }
    sockets[index] = Net::Transport::Current().Open(addresses[index]);
    opened.push_back(index);
    return *sockets[index];
}

void HandshakeFlooder::Answer(std::size_t index, double now) {
    const std::shared_ptr<Net::Socket>& socket = sockets[index];
    for (int i = 0; i < MaxDatagramsPerCall; ++i) {
        const std::optional<Net::Datagram> datagram = socket->Receive();
        if (!datagram) return;
        const std::optional<Net::Packet> packet = Net::Packet::Parse(datagram->bytes);
        if (!packet) continue;
        if (packet->kind == Net::PacketKind::Challenge && packet->Number()) {
            const Cookie cookie{index, packet->token, *packet->Number(), now};
            Net::SendPacket(*socket, server, Net::PacketKind::Confirm, cookie.value, cookie.nonce);
            welcomedCookies.insert_or_assign(cookie.value, cookie);
        } else if (packet->kind == Net::PacketKind::Welcome) {
            ++welcomed;
            if (const auto opened = welcomedCookies.find(packet->token); opened != welcomedCookies.end())
                Ask(opened->second, now);
        } else if (const auto closed = welcomedCookies.find(packet->token);
                   packet->kind == Net::PacketKind::Goodbye && closed != welcomedCookies.end()) {
            closedCookies.push_back(closed->second);
            welcomedCookies.erase(closed);
        }
    }
}

/// The token in a reliable segment of its own, sent once: nothing that the server answers is read.
void HandshakeFlooder::Ask(Cookie& cookie, double now) {
    if (tokens.empty() || std::exchange(cookie.asked, true)) return;
    if (!sockets[cookie.socket]) return;
    Net::Link link(sockets[cookie.socket], server, cookie.value, CookieSeconds, now);
    const Net::Buffer request = Net::HandshakeFrame(Online::AuthRequest{tokens[asked++ % tokens.size()]});
    link.SendReliable(request);
    link.Flush();
    SendUnreadable(cookie, request.size());
}

/// After the token's segments, one is left out: the server may keep those that follow, and can never read them.
void HandshakeFlooder::SendUnreadable(const Cookie& cookie, std::size_t tokenBytes) const {
    if (unreadableSegments <= 0) return;
    const Net::Buffer filler(Net::Packet::MaxBodySize - Net::Kcp::HeaderSize, 0);
    // The token's batch has its length in front, of at most this many bytes.
    constexpr std::size_t MaxLengthPrefix = 4;
    const auto tokenSegments = (tokenBytes + MaxLengthPrefix + filler.size() - 1) / filler.size();
    Net::Kcp kcp(static_cast<std::uint32_t>(cookie.value), Net::Packet::MaxBodySize,
                 static_cast<std::uint32_t>(tokenSegments + 1));
    for (int i = 0; i < unreadableSegments; ++i) (void)kcp.Send(filler);
    kcp.Flush(0, [&](Net::Bytes segments) {
        Net::SendPacket(*sockets[cookie.socket], server, Net::PacketKind::Reliable, cookie.value, segments);
    });
}

}
