#pragma once

#include "engine/core/Random.h"
#include "engine/net/Link.h"

#include <map>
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
    void Flush();
    void CloseNow();
    /// A connection of the peer's host has signed in. For a while the host's turns to have links opened come as early
    /// as a newcomer's, so that captains behind one address do not wait for each other's turns among hosts that only
    /// open connections.
    void SignedIn(const Address& peer);

private:
    /// What a datagram without a link says, kept until the frame's datagrams have all been read.
    struct Stranger {
        Address from;
        PacketKind kind;
        std::uint64_t token;
        std::optional<std::uint64_t> number;
    };

    [[nodiscard]] std::vector<Stranger> FairShare(std::vector<Stranger> strangers, std::size_t budget);
    [[nodiscard]] std::uint64_t Cookie(const Address& peer, std::uint64_t nonce, double issuedAt) const;
    /// Gives the confirmation back when it may open a link.
    [[nodiscard]] bool Answer(const Stranger& stranger, double now);
    void Open(const std::vector<Stranger>& confirmations, std::size_t room, double now,
              std::vector<std::shared_ptr<Link>>& opened);
    void Open(const Stranger& confirmation, double now, std::vector<std::shared_ptr<Link>>& opened);
    /// Whether one more link may open, after making room for it if need be.
    [[nodiscard]] bool HasRoom();

    std::shared_ptr<Socket> socket;
    double timeout;
    std::array<std::uint8_t, 32> secret{};
    RandomStream random;
    /// Oldest first, and by token.
    std::vector<std::shared_ptr<Link>> links;
    std::unordered_map<std::uint64_t, Link*> linksByToken;
    /// When a link was last opened for each host, and when a connection of it last signed in, for the last few seconds.
    std::map<Address, double> lastOpenedAt;
    std::map<Address, double> signedInAt;
    double forgetOpenedAt = 0;
    double receivedAt = 0;
};

}
