#include "engine/net/Listener.h"

#include "engine/core/Random.h"
#include "engine/text/Encoding.h"

#include <algorithm>
#include <map>

namespace Galeborne::Net {

namespace {

/// A cookie is good for the period in which it was issued and the next.
constexpr double CookiePeriod = 10.0;

// What a flood can cost: the time of one frame, and memory.
constexpr int MaxDatagramsPerFrame = 8192;
constexpr std::size_t MaxStrangersPerFrame = 512;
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

    // Those without a link are answered once all have been read, when it is known who sent how many.
    std::vector<Stranger> strangers;
    for (int i = 0; i < MaxDatagramsPerFrame; ++i) {
        const std::optional<Datagram> datagram = socket->Receive();
        if (!datagram) break;
        const std::optional<Packet> packet = Packet::Parse(datagram->bytes);
        if (!packet) continue;

        const auto known = linksByToken.find(packet->token);
        if (known == linksByToken.end()) {
            strangers.push_back({datagram->from, packet->kind, packet->token, packet->Number()});
        } else if (known->second->Peer() == datagram->from) {
            if (packet->kind == PacketKind::Confirm)
                SendPacket(*socket, datagram->from, PacketKind::Welcome, packet->token);
            known->second->Accept(*packet);
        }
    }

    std::vector<std::shared_ptr<Link>> opened;
    for (const Stranger& stranger : FairShare(std::move(strangers))) Answer(stranger, now, opened);
    return opened;
}

/// Beyond the frame's budget, every address gets an equal share of it, and what one leaves unused goes to the others.
/// A host that floods the server with greetings thus delays only its own.
std::vector<Listener::Stranger> Listener::FairShare(std::vector<Stranger> strangers) {
    if (strangers.size() <= MaxStrangersPerFrame) return strangers;
    std::map<Address, std::size_t> counts;
    for (const auto& stranger : strangers) ++counts[{stranger.from.ip, 0}];

    std::vector<std::size_t> sizes;
    for (const auto& [address, count] : counts) sizes.push_back(count);
    std::ranges::sort(sizes);
    std::size_t budget = MaxStrangersPerFrame, share = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        share = budget / (sizes.size() - i);
        if (sizes[i] > share) break;
        budget -= sizes[i];
    }

    for (auto& [address, count] : counts) count = 0;
    std::erase_if(strangers, [&](const auto& stranger) { return ++counts[{stranger.from.ip, 0}] > share; });
    return strangers;
}

void Listener::Answer(const Stranger& stranger, double now, std::vector<std::shared_ptr<Link>>& opened) {
    const auto& [peer, kind, token, number] = stranger;
    if (kind == PacketKind::Hello && number == ProtocolMark) {
        SendPacket(*socket, peer, PacketKind::Challenge, token, Cookie(peer, token, now));
    } else if (kind == PacketKind::Confirm && number && links.size() < MaxLinks) {
        // A copy of a confirmation that came in the same frame: the first has opened the link.
        if (linksByToken.contains(token)) return;
        if (token != Cookie(peer, *number, now) && token != Cookie(peer, *number, now - CookiePeriod)) return;
        const auto link = std::make_shared<Link>(socket, peer, token, timeout, now);
        links.push_back(link);
        linksByToken[token] = link.get();
        opened.push_back(link);
        SendPacket(*socket, peer, PacketKind::Welcome, token);
    } else if (kind == PacketKind::Reliable) {
        // A client of an earlier run of the server, or one that missed its notice, need not wait for its time-out.
        SendPacket(*socket, peer, PacketKind::Goodbye, token);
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
