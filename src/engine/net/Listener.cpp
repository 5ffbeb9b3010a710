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
/// Seconds for which the server remembers when it last opened a link for a host. Hosts take turns among as many as
/// it opens links for in that time; memory grows with those links, which are bounded by the room given each frame.
constexpr double OpenedMemorySeconds = 10;

template <class T>
void Shuffle(std::vector<T>& items, RandomStream& random) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.Int(0, static_cast<int>(i))]);
}

std::uint64_t Seed() {
    std::uint64_t seed = 0;
    Random::FillIdentifier({reinterpret_cast<std::uint8_t*>(&seed), sizeof seed});
    return seed;
}

}

Listener::Listener(const Address& local, double timeout)
    : socket(Transport::Current().Open(local)), timeout(timeout), random(Seed()) {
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

std::vector<std::shared_ptr<Link>> Listener::Receive(double now, std::size_t room) {
    receivedAt = now;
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

    std::vector<Stranger> confirmations;
    for (Stranger& stranger : FairShare(std::move(strangers), MaxStrangersPerFrame))
        if (Answer(stranger, now)) confirmations.push_back(std::move(stranger));
    std::vector<std::shared_ptr<Link>> opened;
    Open(confirmations, room, now, opened);
    return opened;
}

/// Beyond the budget, every host gets an equal share of it, and what one leaves unused goes to the others. Where the
/// shares do not come out even, hosts drawn at random get one more, so that no share rounds down to nothing however
/// many hosts there are. A host that floods the server with greetings thus delays only its own.
std::vector<Listener::Stranger> Listener::FairShare(std::vector<Stranger> strangers, std::size_t budget) {
    if (strangers.size() <= budget) return strangers;
    // Which of a host's greetings are answered is left to chance: in the order they came, the clients behind one
    // address whose greetings come late in each frame would be passed over until they gave up.
    Shuffle(strangers, random);
    std::map<Address, std::size_t> quotas;
    for (const auto& stranger : strangers) ++quotas[stranger.from.HostPart()];

    std::vector<std::size_t> sizes;
    for (const auto& [host, count] : quotas) sizes.push_back(count);
    std::ranges::sort(sizes);
    // More strangers than the budget: some host always has more than its share.
    std::size_t left = budget, share = 0, whole = 0;
    for (; whole < sizes.size(); ++whole) {
        share = left / (sizes.size() - whole);
        if (sizes[whole] > share) break;
        left -= sizes[whole];
    }

    std::vector<std::size_t*> capped;
    for (auto& [host, quota] : quotas) {
        if (quota <= share) continue;
        quota = share;
        capped.push_back(&quota);
    }
    for (std::size_t extra = left - share * capped.size(), i = 0; i < extra; ++i) {
        std::swap(capped[i], capped[random.Int(static_cast<int>(i), static_cast<int>(capped.size()))]);
        ++*capped[i];
    }

    std::erase_if(strangers, [&](const auto& stranger) {
        std::size_t& quota = quotas[stranger.from.HostPart()];
        if (quota == 0) return true;
        --quota;
        return false;
    });
    return strangers;
}

bool Listener::Answer(const Stranger& stranger, double now) {
    const auto& [peer, kind, token, number] = stranger;
    if (kind == PacketKind::Hello && number == ProtocolMark) {
        SendPacket(*socket, peer, PacketKind::Challenge, token, Cookie(peer, token, now));
    } else if (kind == PacketKind::Confirm && number) {
        return token == Cookie(peer, *number, now) || token == Cookie(peer, *number, now - CookiePeriod);
    } else if (kind == PacketKind::Reliable) {
        // A client of an earlier run of the server, or one that missed its notice, need not wait for its time-out.
        SendPacket(*socket, peer, PacketKind::Goodbye, token);
    }
    return false;
}

/// The hosts take turns, those whose last link is oldest or forgotten first, and in random order among equals: a
/// newcomer's host comes before those that many hosts flooding the server have just been given links for. An
/// unanswered confirmation is repeated by its client.
void Listener::Open(const std::vector<Stranger>& confirmations, std::size_t room, double now,
                    std::vector<std::shared_ptr<Link>>& opened) {
    if (now >= forgetOpenedAt) {
        const auto forgotten = [&](const auto& entry) { return entry.second < now - OpenedMemorySeconds; };
        std::erase_if(lastOpenedAt, forgotten);
        std::erase_if(signedInAt, forgotten);
        forgetOpenedAt = now + 1;
    }
    if (room == 0 || confirmations.empty()) return;

    std::map<Address, std::vector<const Stranger*>> byHost;
    for (const Stranger& confirmation : confirmations) byHost[confirmation.from.HostPart()].push_back(&confirmation);
    if (confirmations.size() > room)
        for (auto& [host, ofHost] : byHost) Shuffle(ofHost, random);
    struct Turn {
        double lastOpenedAt;
        std::uint64_t draw;
        const std::vector<const Stranger*>* confirmations;
    };
    std::vector<Turn> turns;
    for (const auto& [host, ofHost] : byHost) {
        const auto last = lastOpenedAt.find(host);
        turns.push_back({last == lastOpenedAt.end() ? -std::numeric_limits<double>::infinity() : last->second,
                         random.Bits(), &ofHost});
    }
    std::ranges::sort(turns, {}, [](const Turn& turn) { return std::pair(turn.lastOpenedAt, turn.draw); });

    for (std::size_t round = 0, served = 1; served > 0; ++round) {
        served = 0;
        for (const Turn& turn : turns) {
            if (round >= turn.confirmations->size()) continue;
            if (opened.size() >= room) return;
            Open(*(*turn.confirmations)[round], now, opened);
            ++served;
        }
    }
}

void Listener::Open(const Stranger& confirmation, double now, std::vector<std::shared_ptr<Link>>& opened) {
    const auto& [peer, kind, token, number] = confirmation;
    // A copy of a confirmation that came in the same frame: the first has opened the link.
    if (linksByToken.contains(token) || !HasRoom()) return;
    const auto link = std::make_shared<Link>(socket, peer, token, timeout, now);
    links.push_back(link);
    linksByToken[token] = link.get();
    opened.push_back(link);
    if (const Address host = peer.HostPart(); !signedInAt.contains(host)) lastOpenedAt[host] = now;
    SendPacket(*socket, peer, PacketKind::Welcome, token);
}

/// A closed link waits for its peer to confirm what it was sent last. A peer that never does must not keep others out:
/// when all the links are taken, the oldest of those that wait gives up, with what it was sent once more and the
/// notice. The links that are still open are the server's connections, which it keeps far fewer of.
bool Listener::HasRoom() {
    if (links.size() < MaxLinks) return true;
    const auto closed = std::ranges::find_if(links, [](const auto& link) { return !link->IsOpen(); });
    if (closed == links.end()) return false;
    (*closed)->CloseNow();
    linksByToken.erase((*closed)->Token());
    links.erase(closed);
    return true;
}

void Listener::SignedIn(const Address& peer) {
    signedInAt[peer.HostPart()] = receivedAt;
    lastOpenedAt.erase(peer.HostPart());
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
