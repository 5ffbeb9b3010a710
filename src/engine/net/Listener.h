#pragma once

#include "engine/net/Link.h"

#include <unordered_map>

namespace Galeborne::Net {

/// The server's socket. It keeps nothing for a peer until that has returned a cookie, and lets a datagram reach a link
/// only with the link's token and from the link's address.
class Listener {
public:
    /// Throws when the address cannot be listened on.
    Listener(const Address& local, double timeout);

    [[nodiscard]] std::uint16_t Port() const { return socket->Port(); }

    /// Hands what has arrived to the links, and returns those that have just opened.
    [[nodiscard]] std::vector<std::shared_ptr<Link>> Receive(double now);
    void Flush();
    void CloseNow();

private:
    /// What a datagram without a link says, kept until the frame's datagrams have all been read.
    struct Stranger {
        Address from;
        PacketKind kind;
        std::uint64_t token;
        std::optional<std::uint64_t> number;
    };

    [[nodiscard]] static std::vector<Stranger> FairShare(std::vector<Stranger> strangers);
    [[nodiscard]] std::uint64_t Cookie(const Address& peer, std::uint64_t nonce, double issuedAt) const;
    void Answer(const Stranger& stranger, double now, std::vector<std::shared_ptr<Link>>& opened);

    std::shared_ptr<Socket> socket;
    double timeout;
    std::array<std::uint8_t, 32> secret{};
    /// Oldest first, and by token.
    std::vector<std::shared_ptr<Link>> links;
    std::unordered_map<std::uint64_t, Link*> linksByToken;
};

}
