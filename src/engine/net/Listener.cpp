#include "engine/net/Listener.h"

#include "engine/core/Random.h"
#include "engine/text/Encoding.h"

#include <algorithm>
#include <map>
#include <span>

namespace Galeborne::Net {

namespace {

/// A cookie is good for the period in which it was issued and the next.
constexpr double CookiePeriod = 10.0;

// What a flood can cost: the time of one frame, and memory.
/// Datagrams read at once, in a frame or between frames.
constexpr int MaxDatagramsPerRead = 8192;
/// Of those without a link, kept for the next frame; beyond, they are lost as in a socket that has filled up.
constexpr std::size_t MaxStrangersKept = 8192;
/// Greetings answered in a frame, each with one datagram no larger than the greeting: enough that a newcomer's, among
/// tens of thousands a second from forged addresses, is answered within a few attempts. Confirmations are only checked.
constexpr std::size_t MaxAnswersPerFrame = 2048;
constexpr std::size_t MaxLinks = 1024;
/// How long a host whose link went without signing in has its turns last. At most as many hosts are remembered as
/// links open in that time, bounded by the room given each frame; beyond them the oldest are forgotten first, and a
/// host that the server does not remember takes its turns like any other.
constexpr double SuspectSeconds = 60;
constexpr std::size_t MaxSuspicions = 1 << 18;
/// Hosts remembered while they confirm handshakes, each until it has not for a while. Beyond them a host ranks as one
/// that has just come.
constexpr std::size_t MaxWaitingHosts = 1 << 16;
constexpr double WaitingGapSeconds = 3;
/// How long a connection stays signed in before its host's turns come early: longer than one that a sign-in of the
/// same account takes over lasts.
constexpr double SettledSeconds = 1;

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
    Read(now);
    for (const Stranger& stranger : Answerable(std::exchange(strangers, {}))) Answer(stranger, now);
    std::vector<std::shared_ptr<Link>> opened;
    Open(std::exchange(confirmations, {}), room, now, opened);
    return opened;
}

void Listener::ReadAhead(double now) {
    Read(now);
}

/// Those without a link are answered in the frame, once all have been read, when it is known who sent how many. A
/// confirmation costs only its check, and one that holds its cookie waits for its host's turn.
void Listener::Read(double now) {
    const auto keep = [](std::vector<Stranger>& kept, const Stranger& stranger) {
        if (kept.size() < MaxStrangersKept) kept.push_back(stranger);
    };
    for (int i = 0; i < MaxDatagramsPerRead; ++i) {
        const std::optional<Datagram> datagram = socket->Receive();
        if (!datagram) break;
        const std::optional<Packet> packet = Packet::Parse(datagram->bytes);
        if (!packet) continue;

        const auto known = linksByToken.find(packet->token);
        if (known == linksByToken.end()) {
            const Stranger stranger{datagram->from, packet->kind, packet->token, packet->Number()};
            if (packet->kind != PacketKind::Confirm)
                keep(strangers, stranger);
            else if (HoldsCookie(stranger, now))
                keep(confirmations, stranger);
        } else if (known->second->Peer() == datagram->from) {
            if (packet->kind == PacketKind::Confirm)
                SendPacket(*socket, datagram->from, PacketKind::Welcome, packet->token);
            known->second->SetTime(now);
            known->second->Accept(*packet);
        }
    }
}

/// Forged addresses cannot confirm a cookie, so however many greet the server, the hosts that hold a link come first:
/// captains behind an address that others are already at sea from.
std::vector<Listener::Stranger> Listener::Answerable(std::vector<Stranger> strangers) {
    if (strangers.size() <= MaxAnswersPerFrame) return strangers;
    const std::set<Address> proven = ProvenHosts();
    const auto unproven =
        std::ranges::stable_partition(strangers, [&](const auto& s) { return proven.contains(s.from.HostPart()); });
    std::vector<Stranger> others(unproven.begin(), unproven.end());
    strangers.erase(unproven.begin(), unproven.end());

    std::vector<Stranger> answerable = FairShare(std::move(strangers), MaxAnswersPerFrame);
    std::ranges::move(FairShare(std::move(others), MaxAnswersPerFrame - answerable.size()),
                      std::back_inserter(answerable));
    return answerable;
}

std::set<Address> Listener::ProvenHosts() const {
    std::set<Address> hosts;
    for (const auto& link : links) hosts.insert(link->Peer().HostPart());
    return hosts;
}

/// Beyond the budget, every host gets an equal share of it, and what one leaves unused goes to the others. Where the
/// shares do not come out even, hosts drawn at random get one more, so that no share rounds down to nothing however
/// many hosts there are. A host that floods the server with greetings thus delays only its own.
std::vector<Listener::Stranger> Listener::FairShare(std::vector<Stranger> strangers, std::size_t budget) {
    if (strangers.size() <= budget) return strangers;
    if (budget == 0) return {};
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

bool Listener::HoldsCookie(const Stranger& confirmation, double now) const {
    const auto& [peer, kind, token, number] = confirmation;
    return number && (token == Cookie(peer, *number, now) || token == Cookie(peer, *number, now - CookiePeriod));
}

void Listener::Answer(const Stranger& stranger, double now) {
    const auto& [peer, kind, token, number] = stranger;
    if (kind == PacketKind::Hello && number == ProtocolMark) {
        SendPacket(*socket, peer, PacketKind::Challenge, token, Cookie(peer, token, now));
    } else if (kind == PacketKind::Reliable) {
        // A client of an earlier run of the server, or one that missed its notice, need not wait for its time-out.
        SendPacket(*socket, peer, PacketKind::Goodbye, token);
    }
}

/// The hosts take turns, one link each in a pass over them however many confirmations each sent: first those with
/// captains at sea, for as many links as those may be waiting for; then all others; last those whose links went lately
/// without signing in, the longest ago first. The others take their turns by three orders at once: drawn anew each
/// frame, the host that has waited least first, and the one that has waited longest first. A newcomer has waited
/// less than hosts that flood the server over and over, and longer than many that flood it by turns, each once; what
/// comes between shares the draw. A host that the server does not remember ranks as one that has just come, whatever
/// its address; and a confirmation left unanswered is repeated by its client.
void Listener::Open(const std::vector<Stranger>& confirmations, std::size_t room, double now,
                    std::vector<std::shared_ptr<Link>>& opened) {
    ForgetSuspects(now);
    if (now >= forgetWaitingAt) {
        std::erase_if(waiting, [&](const auto& entry) { return entry.second.seen < now - WaitingGapSeconds; });
        forgetWaitingAt = now + WaitingGapSeconds / 2;
    }
    if (room == 0 || confirmations.empty()) return;
    const std::map<Address, Holdings> holdings = HoldingsByHost(now);

    std::map<Address, std::vector<const Stranger*>> byHost;
    for (const Stranger& confirmation : confirmations) byHost[confirmation.from.HostPart()].push_back(&confirmation);
    enum class Standing { AtSea, Other, Suspect };
    struct Turn {
        Standing standing;
        /// Of the host's turns in that standing.
        std::size_t pass;
        /// When a suspect's link last went.
        double order;
        std::uint64_t draw;
        /// How long the host has waited.
        double waited;
        const Stranger* confirmation;
    };
    std::vector<Turn> turns;
    for (auto& [host, ofHost] : byHost) {
        // Which of a host's confirmations come first is left to chance, as with its greetings.
        Shuffle(ofHost, random);
        const auto found = holdings.find(host);
        const Holdings held = found == holdings.end() ? Holdings{} : found->second;
        // Captains at sea earn their host links for those of them that may be signing in, and one more.
        const auto early =
            static_cast<std::size_t>(held.settled == 0 ? 0 : std::max(0, held.settled + 1 - held.waiting));
        const auto suspect = suspects.find(host);
        const Standing later = suspect == suspects.end() ? Standing::Other : Standing::Suspect;
        const double order = suspect == suspects.end() ? 0 : suspect->second;
        const double waited = SecondsWaited(host, now);
        const std::uint64_t draw = random.Bits();
        for (std::size_t i = 0; i < ofHost.size(); ++i) {
            if (i < early)
                turns.push_back({Standing::AtSea, i, 0, draw, waited, ofHost[i]});
            else
                turns.push_back({later, i - early, order, draw, waited, ofHost[i]});
        }
    }
    std::ranges::sort(turns, {},
                      [](const Turn& turn) { return std::tuple(turn.standing, turn.pass, turn.order, turn.draw); });

    // The others, in each order.
    const auto others = std::ranges::equal_range(turns, Standing::Other, {}, &Turn::standing);
    std::vector<const Turn*> drawn, least, most;
    for (const Turn& turn : others) drawn.push_back(&turn);
    least = most = drawn;
    std::ranges::stable_sort(least, {}, [](const Turn* turn) { return std::pair(turn->pass, turn->waited); });
    std::ranges::stable_sort(most, {}, [](const Turn* turn) { return std::pair(turn->pass, -turn->waited); });
    std::set<const Turn*> served;
    const auto serve = [&](const Turn& turn) {
        if (opened.size() < room && served.insert(&turn).second) Open(*turn.confirmation, now, opened);
    };
    for (const Turn& turn : std::span(turns.begin(), others.begin())) serve(turn);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        serve(*drawn[i]);
        serve(*least[i]);
        serve(*most[i]);
    }
    for (const Turn& turn : std::span(others.end(), turns.end())) serve(turn);
}

double Listener::SecondsWaited(const Address& host, double now) {
    const auto found = waiting.find(host);
    if (found != waiting.end()) {
        found->second.seen = now;
        return now - found->second.since;
    }
    if (waiting.size() < MaxWaitingHosts) waiting.emplace(host, Wait{now, now});
    return 0;
}

void Listener::Open(const Stranger& confirmation, double now, std::vector<std::shared_ptr<Link>>& opened) {
    const auto& [peer, kind, token, number] = confirmation;
    // A copy of a confirmation that came in the same frame: the first has opened the link.
    if (linksByToken.contains(token) || !HasRoom()) return;
    const auto link = std::make_shared<Link>(socket, peer, token, timeout, now);
    links.push_back(link);
    linksByToken[token] = link.get();
    opened.push_back(link);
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
    Forget(**closed);
    links.erase(closed);
    return true;
}

void Listener::Forget(const Link& link) {
    linksByToken.erase(link.Token());
}

void Listener::SignedIn(const Link& link) {
    signedInAt.try_emplace(link.Token(), receivedAt);
}

void Listener::Departed(const Link& link) {
    if (signedInAt.erase(link.Token()) > 0) return;
    const Address host = link.Peer().HostPart();
    suspects[host] = receivedAt;
    suspicions.emplace_back(host, receivedAt);
}

void Listener::ForgetSuspects(double now) {
    while (!suspicions.empty() &&
           (suspicions.size() > MaxSuspicions || suspicions.front().second < now - SuspectSeconds)) {
        const auto& [host, at] = suspicions.front();
        // Unless a later one is remembered.
        if (const auto suspect = suspects.find(host); suspect != suspects.end() && suspect->second == at)
            suspects.erase(suspect);
        suspicions.pop_front();
    }
}

std::map<Address, Listener::Holdings> Listener::HoldingsByHost(double now) const {
    std::map<Address, Holdings> holdings;
    for (const auto& link : links) {
        if (!link->IsOpen()) continue;
        const auto signedIn = signedInAt.find(link->Token());
        Holdings& held = holdings[link->Peer().HostPart()];
        if (signedIn == signedInAt.end())
            ++held.waiting;
        else if (signedIn->second <= now - SettledSeconds)
            ++held.settled;
    }
    return holdings;
}

void Listener::Flush() {
    for (const auto& link : links) {
        link->Flush();
        if (link->IsFinished()) Forget(*link);
    }
    std::erase_if(links, [](const auto& link) { return link->IsFinished(); });
}

void Listener::CloseNow() {
    for (const auto& link : links) link->CloseNow();
    Flush();
}

}
