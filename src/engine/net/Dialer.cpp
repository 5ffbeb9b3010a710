/*
 * Finds the server and sets up the link. The name is resolved in the background, a socket is
 * opened for each address, and hellos with a random nonce go to all of them. A challenge that
 * returns the nonce brings the cookie and settles the address; confirms then go out until a packet
 * carrying the cookie creates the link. Sending, retrying and giving up happen in `Flush`, answers
 * are read in `Receive`, and both serve the link once it exists.
 */
#include "engine/net/Dialer.h"

#include "engine/core/Random.h"

namespace Galeborne::Net {

namespace {

constexpr double AttemptInterval = 0.2;
// For each of the two stages: tries go out from 0 to 4.2 seconds, and the attempt fails at about
// 4.4.
constexpr int MaxAttempts = 22;
constexpr double ServerSilenceTimeout = 10.0;
constexpr int MaxDatagramsPerFrame = 4096;

}

Dialer::Dialer(const std::string& host, std::uint16_t port) : resolving(Transport::Resolve(host, port)) {
    Random::FillSecure({reinterpret_cast<std::uint8_t*>(&nonce), sizeof nonce});
}

void Dialer::OpenSockets(const std::vector<Address>& addresses) {
    std::string cause = "the server's name is unknown";
    for (const Address& address : addresses) {
        try {
            candidates.push_back({address, Transport::Current().Open(address.Wildcard())});
        } catch (const std::runtime_error& error) {
            // One address that can't be opened is passed over; the last cause is reported only if
            // no candidate is left.
            cause = error.what();
        }
    }
    if (candidates.empty()) failure = cause;
}

void Dialer::Receive(double now) {
    if (link) link->SetTime(now);
    // The first answer ends the other candidates, so until it has come the loop runs over a copy.
    const std::vector<Candidate> greeted = cookie ? std::vector<Candidate>() : candidates;
    for (const Candidate& candidate : cookie ? candidates : greeted) {
        for (int i = 0; i < MaxDatagramsPerFrame; ++i) {
            const std::optional<Datagram> datagram = candidate.socket->Receive();
            if (!datagram) break;
            const std::optional<Packet> packet = Packet::Parse(datagram->bytes);
            if (packet && datagram->from == candidate.address) Accept(candidate, *packet, now);
        }
    }
}

void Dialer::Accept(const Candidate& from, const Packet& packet, double now) {
    if (!cookie && packet.kind == PacketKind::Challenge && packet.token == nonce && packet.Number()) {
        cookie = packet.Number();
        candidates = {from};
        attempts = 0;
        // The first confirm goes out with the next `Flush`, without waiting out the interval of
        // the last hello.
        nextAttemptAt = now;
    } else if (packet.token == cookie && failure.empty()) {
        // Whatever carries the cookie says as much as the welcome, which may have been lost.
        if (!link) link = std::make_unique<Link>(from.socket, from.address, packet.token, ServerSilenceTimeout, now);
        link->Accept(packet);
    }
}

void Dialer::Flush(double now) {
    if (link) return link->Flush();
    if (resolving.valid()) {
        // A wait of zero only polls, so a slow name lookup doesn't hold up the frame. `get` then
        // leaves the future invalid, so the sockets are opened once.
        if (resolving.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        OpenSockets(resolving.get());
    }
    if (!failure.empty() || now < nextAttemptAt) return;
    if (++attempts > MaxAttempts) {
        failure = "the server does not answer";
        return;
    }

    nextAttemptAt = now + AttemptInterval;
    for (const auto& [address, socket] : candidates) {
        if (cookie)
            SendPacket(*socket, address, PacketKind::Confirm, *cookie, nonce);
        else
            SendPacket(*socket, address, PacketKind::Hello, nonce, ProtocolMark);
    }
}

}
