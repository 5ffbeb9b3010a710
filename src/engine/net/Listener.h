#pragma once

#include "engine/core/Random.h"
#include "engine/net/Link.h"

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
    /// first for as long as it stays, so that captains behind one address do not wait for each other's turns among
    /// hosts that only open connections, or whose sign-ins are soon taken over.
    void SignedIn(const Link& link);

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
    /// Hosts that have been given a link lately, or still have one.
    [[nodiscard]] std::set<Address> ProvenHosts() const;
    /// Hosts of which a connection has been signed in for a while, and still is.
    [[nodiscard]] std::set<Address> SettledHosts(double now) const;
    [[nodiscard]] std::uint64_t Cookie(const Address& peer, std::uint64_t nonce, double issuedAt) const;
    [[nodiscard]] bool HoldsCookie(const Stranger& confirmation, double now) const;
    void Answer(const Stranger& stranger, double now);
    void Open(const std::vector<Stranger>& confirmations, std::size_t room, double now,
              std::vector<std::shared_ptr<Link>>& opened);
    void Open(const Stranger& confirmation, double now, std::vector<std::shared_ptr<Link>>& opened);
    /// How long a newcomer's host has waited for a link; from now on, if it was not waiting yet.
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
    /// When a link was last opened for each host, for the last few seconds.
    std::map<Address, double> lastOpenedAt;
    /// Since when each newcomer's host has confirmed handshakes that found no room, and when it last did.
    struct Wait {
        double since;
        double seen;
    };
    std::map<Address, Wait> waitingSince;
    /// When the connection of each link that has signed in did so, by token.
    std::unordered_map<std::uint64_t, double> signedInAt;
    double forgetOpenedAt = 0;
    double receivedAt = 0;
    /// Read since the last frame, of those without a link: greetings and the like, and confirmations that hold their
    /// cookies.
    std::vector<Stranger> strangers, confirmations;
};

}
