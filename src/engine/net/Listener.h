#pragma once

#include "engine/core/Random.h"
#include "engine/net/Link.h"

#include <deque>
#include <map>
#include <set>
#include <unordered_map>

namespace Galeborne::Net {

/// The server's socket. It keeps nothing for a peer until that has returned a cookie, and lets a datagram reach a link
/// only with the link's token and from the link's address.
class Listener {
public:
    /// Throws when the address cannot be listened on.
    Listener(const Address& local, double timeout);

    [[nodiscard]] std::uint16_t Port() const { return socket->Port(); }

    /// Hands what has arrived to the links, and returns those that have just opened: `room` at most.
    [[nodiscard]] std::vector<std::shared_ptr<Link>> Receive(double now, std::size_t room);
    /// Between frames: hands what has arrived to the links, and keeps what the others said for the next frame, so
    /// that the socket does not overflow while the server waits.
    void ReadAhead(double now);
    void Flush();
    void CloseNow();
    /// The link's connection has signed in. Once it has stayed a while, its host's turns to have links opened come
    /// first, as many as its captains may be waiting for, so that captains behind one address do not wait for each
    /// other's turns among hosts that only open connections, or whose sign-ins are soon taken over.
    void SignedIn(const Link& link);
    /// The link's connection has closed. If it never signed in, its host's turns come last for a while.
    void Departed(const Link& link);

private:
    /// What a datagram without a link says, kept until the next frame, when all that came since have been read.
    struct Stranger {
        Address from;
        PacketKind kind;
        std::uint64_t token;
        std::optional<std::uint64_t> number;
    };

    /// What has arrived, up to a bound.
    void Read(double now);

    /// Those to answer this frame: first of hosts that have shown that they receive at their addresses.
    [[nodiscard]] std::vector<Stranger> Answerable(std::vector<Stranger> strangers);
    [[nodiscard]] std::vector<Stranger> FairShare(std::vector<Stranger> strangers, std::size_t budget);
    /// Hosts that hold a link: they receive at their addresses.
    [[nodiscard]] std::set<Address> ProvenHosts() const;
    /// How many links each host has that wait for a sign-in, and how many whose sign-ins have stayed a while.
    struct Holdings {
        int waiting = 0;
        int settled = 0;
    };
    [[nodiscard]] std::map<Address, Holdings> HoldingsByHost(double now) const;
    [[nodiscard]] std::uint64_t Cookie(const Address& peer, std::uint64_t nonce, double issuedAt) const;
    [[nodiscard]] bool HoldsCookie(const Stranger& confirmation, double now) const;
    void Answer(const Stranger& stranger, double now);
    void Open(const std::vector<Stranger>& confirmations, std::size_t room, double now,
              std::vector<std::shared_ptr<Link>>& opened);
    void Open(const Stranger& confirmation, double now, std::vector<std::shared_ptr<Link>>& opened);
    /// Forgets the suspects of long ago, and the oldest when there are too many.
    void ForgetSuspects(double now);
    /// How long a host has confirmed handshakes without a gap; from now on, if it had not.
    [[nodiscard]] double SecondsWaited(const Address& host, double now);
    /// Whether one more link may open, after making room for it if need be.
    [[nodiscard]] bool HasRoom();
    /// What is known of a link that is gone.
    void Forget(const Link& link);

    std::shared_ptr<Socket> socket;
    double timeout;
    std::array<std::uint8_t, 32> secret{};
    RandomStream random;
    /// Oldest first, and by token.
    std::vector<std::shared_ptr<Link>> links;
    std::unordered_map<std::uint64_t, Link*> linksByToken;
    /// When the connection of each open link that has signed in did so, by token.
    std::unordered_map<std::uint64_t, double> signedInAt;
    /// When a link of each host last went without signing in, for a while; and each such going, oldest first.
    std::map<Address, double> suspects;
    std::deque<std::pair<Address, double>> suspicions;
    /// Since when each host has confirmed handshakes, and when it last did.
    struct Wait {
        double since;
        double seen;
    };
    std::map<Address, Wait> waiting;
    double forgetWaitingAt = 0;
    double receivedAt = 0;
    /// Read since the last frame, of those without a link: greetings and the like, and confirmations that hold their
    /// cookies.
    std::vector<Stranger> strangers, confirmations;
};

}
