#pragma once

#include "engine/net/Link.h"

namespace Galeborne::Net {

/// The client's socket: it finds the server, goes through the cookie exchange and then feeds the link.
class Dialer {
public:
    Dialer(const std::string& host, std::uint16_t port);

    /// Null until the server has let the client in.
    [[nodiscard]] Link* Established() const { return link.get(); }
    /// Why the attempt came to nothing; empty while it goes on and after it succeeded.
    [[nodiscard]] const std::string& Failure() const { return failure; }

    void Receive(double now);
    void Flush(double now);

private:
    /// A name may stand for several addresses. All are greeted, and the first to answer is the server.
    struct Candidate {
        Address address;
        std::shared_ptr<Socket> socket;
    };

    void OpenSockets(const std::vector<Address>& addresses);
    void Accept(const Candidate& from, const Packet& packet, double now);

    std::future<std::vector<Address>> resolving;
    std::vector<Candidate> candidates;
    std::uint64_t nonce = 0;
    std::optional<std::uint64_t> cookie;
    int attempts = 0;
    double nextAttemptAt = 0;
    std::unique_ptr<Link> link;
    std::string failure;
};

}
