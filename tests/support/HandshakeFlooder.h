#pragma once

#include "engine/core/Random.h"
#include "engine/net/Packet.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Galeborne::Testing {

/// Hosts that open connections as fast as they are told and never sign in. They greet, confirm each challenge and,
/// once welcomed, are silent or send a made-up token that the server must check with its backend; when the server
/// closes such a connection they confirm the same cookie again, which costs the server a new connection for one
/// datagram. It uses whichever transport is installed, and does nothing between two calls.
///
///     HandshakeFlooder flood({Net::Address::Parse("127.0.0.2", 0).value()}, server, 4, 8000);
///     ... flood.Update(now) each frame ...
class HandshakeFlooder {
public:
    /// Begins handshakes from that many sockets on each address, in turn. Each connection sends the token once, unless
    /// it is empty.
    HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server, int socketsPerAddress,
                     double handshakesPerSecond, std::string token = {});

    /// Answers what has come, and begins the handshakes due since the first call.
    void Update(double now);

    [[nodiscard]] std::int64_t Begun() const { return begun; }
    /// Connections that the server opened.
    [[nodiscard]] std::int64_t Welcomed() const { return welcomed; }

private:
    struct Cookie {
        std::shared_ptr<Net::Socket> socket;
        std::uint64_t nonce;
        std::uint64_t value;
        double issuedAt;
        /// Whether this connection has sent its token.
        bool asked = false;
    };

    void Begin(double now);
    void Answer(const std::shared_ptr<Net::Socket>& socket, double now);
    void Ask(Cookie& cookie, double now) const;

    std::vector<std::shared_ptr<Net::Socket>> sockets;
    Net::Address server;
    double handshakesPerSecond;
    std::string token;
    RandomStream nonces;
    std::optional<double> startedAt;
    std::int64_t begun = 0;
    std::int64_t welcomed = 0;
    /// By value: those that opened a connection, which has not closed yet.
    std::map<std::uint64_t, Cookie> welcomedCookies;
    /// Those whose connection has closed, oldest first.
    std::deque<Cookie> closedCookies;
};

}
