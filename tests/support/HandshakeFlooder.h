#pragma once

#include "engine/core/Random.h"
#include "engine/net/Packet.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Galeborne::Testing {

/// Hosts that open connections as fast as they are told. They greet, confirm each challenge and, once welcomed, are
/// silent or send a token that the server must check with its backend; when the server closes such a connection they
/// confirm the same cookie again, which costs the server a new connection for one datagram. Hosts whose addresses are
/// forged read nothing: they only greet, or confirm cookies they made up. It uses whichever transport is installed,
/// and does nothing between two calls.
///
///     HandshakeFlooder flood({Net::Address::Parse("127.0.0.2", 0).value()}, server, 4, 8000);
///     ... flood.Update(now) each frame ...
class HandshakeFlooder {
public:
    enum class Kind {
        Whole,
        /// Hellos that are never confirmed.
        Greetings,
        /// Confirms with made-up cookies, never greeting first.
        ForgedConfirms,
    };

    /// Begins handshakes from that many sockets on each address, in turn; each opens with its first handshake. Each
    /// connection sends the token once, unless it is empty.
    HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server, int socketsPerAddress,
                     double handshakesPerSecond, std::string token = {});
    /// Connections send these tokens in turn, such as those of real accounts, or none at all when there are none.
    HandshakeFlooder(const std::vector<Net::Address>& from, const Net::Address& server, int socketsPerAddress,
                     double handshakesPerSecond, Kind kind, std::vector<std::string> tokens = {});

    /// Answers what has come, and begins the handshakes due since the first call.
    void Update(double now);
    /// From now on each handshake begins from a socket drawn at random, not from each in turn.
    void DrawSockets() { drawn = true; }

    /// Full segments that each connection sends after its token, beyond a gap, so that the server can never read them.
    int unreadableSegments = 0;

    [[nodiscard]] std::int64_t Begun() const { return begun; }
    /// Connections that the server opened.
    [[nodiscard]] std::int64_t Welcomed() const { return welcomed; }

private:
    struct Cookie {
        /// Of `sockets`.
        std::size_t socket;
        std::uint64_t nonce;
        std::uint64_t value;
        double issuedAt;
        /// Whether this connection has sent its token.
        bool asked = false;
    };

    void Begin(double now);
    void Answer(std::size_t socket, double now);
    void Discard();
    void Ask(Cookie& cookie, double now);
    void SendUnreadable(const Cookie& cookie, std::size_t tokenBytes) const;

    [[nodiscard]] Net::Socket& SocketFor(std::size_t index);

    std::vector<Net::Address> addresses;
    /// Of each address in turn, while it is open.
    std::vector<std::shared_ptr<Net::Socket>> sockets;
    /// Which are open, oldest first.
    std::deque<std::size_t> opened;
    Net::Address server;
    double handshakesPerSecond;
    Kind kind;
    std::vector<std::string> tokens;
    std::size_t asked = 0;
    std::size_t discarded = 0;
    RandomStream nonces;
    bool drawn = false;
    std::optional<double> startedAt;
    std::int64_t begun = 0;
    std::int64_t welcomed = 0;
    /// By value: those that opened a connection, which has not closed yet.
    std::map<std::uint64_t, Cookie> welcomedCookies;
    /// Those whose connection has closed, oldest first.
    std::deque<Cookie> closedCookies;
};

}
