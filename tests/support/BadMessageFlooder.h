#pragma once

#include "engine/core/Random.h"
#include "engine/net/Packet.h"

#include <memory>
#include <optional>

namespace Galeborne::Testing {

/// Hosts on many addresses that take turns to open a connection, each of which carries one message that the server must
/// refuse: mostly unknown handshake messages and game messages before the handshake, and now and then a handshake
/// message cut short, or a made-up token that cannot be put to the backend. It uses whichever transport is installed,
/// and does nothing between two calls.
///
///     BadMessageFlooder flood(500, server, 1000);
///     ... flood.Update(now) each frame ...
class BadMessageFlooder {
public:
    /// The addresses are 127.1.0.1, 127.1.0.2 and so on, one socket each.
    BadMessageFlooder(int addresses, const Net::Address& server, double connectionsPerSecond);

    /// Answers what has come, and begins the connections due since the first call.
    void Update(double now);

    /// Connections begun: those due, less those that a stall of the caller left out.
    [[nodiscard]] std::int64_t Begun() const { return begun; }
    /// Connections that the server opened, and that sent their message.
    [[nodiscard]] std::int64_t Welcomed() const { return welcomed; }

private:
    void Answer(const std::shared_ptr<Net::Socket>& socket, double now);
    [[nodiscard]] Net::Buffer BadMessage();

    std::vector<std::shared_ptr<Net::Socket>> sockets;
    Net::Address server;
    double connectionsPerSecond;
    RandomStream nonces;
    std::optional<double> startedAt;
    std::int64_t begun = 0;
    std::int64_t skipped = 0;
    std::int64_t welcomed = 0;
};

}
