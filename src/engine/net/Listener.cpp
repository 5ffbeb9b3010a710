#include "engine/net/Listener.h"

#include "engine/core/Random.h"
#include "engine/text/Encoding.h"

namespace Galeborne::Net {

namespace {

/// A cookie is good for the period in which it was issued and the next.
constexpr double CookiePeriod = 10.0;

// What a flood can cost: the time of one frame, and memory.
constexpr int MaxDatagramsPerFrame = 8192;
constexpr int MaxStrangersPerFrame = 512;
constexpr std::size_t MaxLinks = 1024;

}

Listener::Listener(const Address& local, double timeout) : socket(Transport::Current().Open(local)), timeout(timeout) {
    Random::FillSecure(secret);
}

std::uint64_t Listener::Cookie(const Address& peer, std::uint64_t nonce, double issuedAt) const {
    ByteWriter input;
    input.Append(secret);
    input.Append(peer.ip);
    input.Fixed(peer.port);
    input.Fixed(nonce);
    input.Fixed(static_cast<std::int64_t>(std::floor(issuedAt / CookiePeriod)));
    const std::string digest = Encoding::Sha256(std::string(input.Written().begin(), input.Written().end()));
    std::uint64_t cookie = 0;
    std::memcpy(&cookie, digest.data(), sizeof cookie);
    return cookie;
}

std::vector<std::shared_ptr<Link>> Listener::Receive(double now) {
    for (const auto& link : links) link->SetTime(now);

    std::vector<std::shared_ptr<Link>> opened;
    int strangers = 0;
    for (int i = 0; i < MaxDatagramsPerFrame; ++i) {
        const std::optional<Datagram> datagram = socket->Receive();
        if (!datagram) break;
        const std::optional<Packet> packet = Packet::Parse(datagram->bytes);
        if (!packet) continue;

        const auto known = linksByToken.find(packet->token);
        if (known == linksByToken.end()) {
            if (++strangers <= MaxStrangersPerFrame) Answer(datagram->from, *packet, now, opened);
        } else if (known->second->Peer() == datagram->from) {
            if (packet->kind == PacketKind::Confirm)
                SendPacket(*socket, datagram->from, PacketKind::Welcome, packet->token);
            known->second->Accept(*packet);
        }
    }
    return opened;
}

void Listener::Answer(const Address& peer, const Packet& packet, double now,
                      std::vector<std::shared_ptr<Link>>& opened) {
    const std::optional<std::uint64_t> number = packet.Number();
    if (packet.kind == PacketKind::Hello && number == ProtocolMark) {
        SendPacket(*socket, peer, PacketKind::Challenge, packet.token, Cookie(peer, packet.token, now));
    } else if (packet.kind == PacketKind::Confirm && number && links.size() < MaxLinks) {
        if (packet.token != Cookie(peer, *number, now) && packet.token != Cookie(peer, *number, now - CookiePeriod))
            return;
        const auto link = std::make_shared<Link>(socket, peer, packet.token, timeout, now);
        links.push_back(link);
        linksByToken[packet.token] = link.get();
        opened.push_back(link);
        SendPacket(*socket, peer, PacketKind::Welcome, packet.token);
    } else if (packet.kind == PacketKind::Reliable) {
        // A client of an earlier run of the server, or one that missed its notice, need not wait for its time-out.
        SendPacket(*socket, peer, PacketKind::Goodbye, packet.token);
    }
}

void Listener::Flush() {
    for (const auto& link : links) {
        link->Flush();
        if (link->IsFinished()) linksByToken.erase(link->Token());
    }
    std::erase_if(links, [](const auto& link) { return link->IsFinished(); });
}

void Listener::CloseNow() {
    for (const auto& link : links) link->CloseNow();
    Flush();
}

}
