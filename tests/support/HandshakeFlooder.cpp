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
/// A server takes a cookie for as long as the period in which it issued it lasts, at the least.
constexpr double CookieSeconds = 10;

std::uint64_t SecureSeed() {
    std::uint64_t seed = 0;
    Random::FillSecure({reinterpret_cast<std::uint8_t*>(&seed), sizeof seed});
    return seed;
}

}

HandshakeFlooder::HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server,
                                   int socketsPerAddress, double handshakesPerSecond, std::string token)
    : server(server), handshakesPerSecond(handshakesPerSecond), token(std::move(token)), nonces(SecureSeed()) {
    for (int i = 0; i < socketsPerAddress; ++i)
        for (const Net::Address& address : from) sockets.push_back(Net::Transport::Current().Open(address));
}

void HandshakeFlooder::Update(double now) {
    if (!startedAt) startedAt = now;
    const auto due = static_cast<std::int64_t>((now - *startedAt) * handshakesPerSecond);
    begun = std::max(begun, due - static_cast<std::int64_t>(MaxCatchUpSeconds * handshakesPerSecond));
    for (const auto& socket : sockets) Answer(socket, now);
    while (begun < due) Begin(now);
}

void HandshakeFlooder::Begin(double now) {
    while (!closedCookies.empty() && closedCookies.front().issuedAt < now - CookieSeconds) closedCookies.pop_front();
    if (closedCookies.empty()) {
        Net::SendPacket(*sockets[begun % sockets.size()], server, Net::PacketKind::Hello, nonces.Bits(),
                        Net::ProtocolMark);
    } else {
        Cookie cookie = closedCookies.front();
        closedCookies.pop_front();
        Net::SendPacket(*cookie.socket, server, Net::PacketKind::Confirm, cookie.value, cookie.nonce);
        // The connection that it opens is a new one.
        cookie.asked = false;
        welcomedCookies.insert_or_assign(cookie.value, cookie);
    }
    ++begun;
}

void HandshakeFlooder::Answer(const std::shared_ptr<Net::Socket>& socket, double now) {
    for (int i = 0; i < MaxDatagramsPerCall; ++i) {
        const std::optional<Net::Datagram> datagram = socket->Receive();
        if (!datagram) return;
        const std::optional<Net::Packet> packet = Net::Packet::Parse(datagram->bytes);
        if (!packet) continue;
        if (packet->kind == Net::PacketKind::Challenge && packet->Number()) {
            const Cookie cookie{socket, packet->token, *packet->Number(), now};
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
void HandshakeFlooder::Ask(Cookie& cookie, double now) const {
    if (token.empty() || std::exchange(cookie.asked, true)) return;
    Net::Link link(cookie.socket, server, cookie.value, CookieSeconds, now);
    link.SendReliable(Net::HandshakeFrame(Online::AuthRequest{token}));
    link.Flush();
}

}
