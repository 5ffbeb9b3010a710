#include "support/BadMessageFlooder.h"

#include "engine/net/Frames.h"
#include "engine/net/Link.h"
#include "online/session/AuthMessages.h"
#include "support/LoopbackHosts.h"

#include <algorithm>

namespace Galeborne::Testing {

namespace {

/// A stall of the caller is made up for only so far.
constexpr double MaxCatchUpSeconds = 1;
constexpr double LinkSeconds = 10;
constexpr int TokenEvery = 16;

}

BadMessageFlooder::BadMessageFlooder(int addresses, const Net::Address& server, double connectionsPerSecond)
    : server(server), connectionsPerSecond(connectionsPerSecond), nonces(std::uint64_t(addresses) << 32 | server.port) {
    for (const Net::Address& host : LoopbackHosts(addresses, 1, 0))
        sockets.push_back(Net::Transport::Current().Open(host));
}

void BadMessageFlooder::Update(double now) {
    if (!startedAt) startedAt = now;
    const auto due = static_cast<std::int64_t>((now - *startedAt) * connectionsPerSecond);
    skipped = std::max(skipped, due - begun - static_cast<std::int64_t>(MaxCatchUpSeconds * connectionsPerSecond));
    for (const auto& socket : sockets) Answer(socket, now);
    for (; begun + skipped < due; ++begun)
        Net::SendPacket(*sockets[begun % sockets.size()], server, Net::PacketKind::Hello, nonces.Bits(),
                        Net::ProtocolMark);
}

void BadMessageFlooder::Answer(const std::shared_ptr<Net::Socket>& socket, double now) {
    while (const std::optional<Net::Datagram> datagram = socket->Receive()) {
        const std::optional<Net::Packet> packet = Net::Packet::Parse(datagram->bytes);
        if (!packet) continue;
        if (packet->kind == Net::PacketKind::Challenge && packet->Number()) {
            Net::SendPacket(*socket, server, Net::PacketKind::Confirm, *packet->Number(), packet->token);
        } else if (packet->kind == Net::PacketKind::Welcome) {
            // The message in a reliable segment of its own, sent once: nothing that the server answers is read.
            Net::Link link(socket, server, packet->token, LinkSeconds, now);
            link.SendReliable(BadMessage());
            link.Flush();
            ++welcomed;
        }
    }
}

Net::Buffer BadMessageFlooder::BadMessage() {
    constexpr std::uint8_t UnknownHandshakeMessage = 0xee, LongerThanTheRest = 0x7f;
    const auto handshake = static_cast<std::uint8_t>(Net::Frame::Handshake);
    // Few tokens: the server keeps the link of each refused one for a while, to let its answer arrive.
    if (welcomed % TokenEvery == 0)
        // A line break, which no request header may hold, in a text that differs each time.
        return Net::HandshakeFrame(Online::AuthRequest{fmt::format("{:x}\n{:x}", nonces.Bits(), welcomed)});
    if (welcomed % TokenEvery == 1) return {handshake, Online::AuthRequest::Id, LongerThanTheRest, 'x'};
    if (welcomed % 2 == 0) return {static_cast<std::uint8_t>(Net::Frame::Command), 1, 0, 0, 0, 7, 7};
    return {handshake, UnknownHandshakeMessage};
}

}
