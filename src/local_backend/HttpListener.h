#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

struct MHD_Daemon;
struct sockaddr;

namespace Galeborne::LocalBackend {

class Service;

struct ListenerLimits {
    /// Below the usual limit of 1,024 open files, so that the database never runs out of them.
    unsigned connections = 960;
    /// What a caller has for a whole request, from its connection or its last answer on, however it trickles in.
    double requestSeconds = 10;
};

/// Serves the service over plain HTTP for as long as it lives, with a thread for each connection. A caller that is
/// slow to send its request is cut off, and a newcomer always finds room.
class HttpListener {
public:
    /// `address` is numeric or a host name; port 0 takes any free one. Throws std::runtime_error with the true cause.
    HttpListener(Service& service, const std::string& address, uint16_t port, ListenerLimits limits = {});
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;
    /// Waits for the requests that are being handled.
    ~HttpListener();

    [[nodiscard]] uint16_t Port() const { return boundPort; }

    /// The address is numeric, or a host name that resolves.
    [[nodiscard]] static bool CanListenOn(const std::string& address);

    /// Where a caller comes from, as room is shared out: an IPv4 address, or the network of an IPv6 one, since a host
    /// is given a whole /64. An IPv4 address mapped into IPv6 is the IPv4 address.
    using Origin = std::pair<int, std::array<unsigned char, 8>>;
    [[nodiscard]] static Origin OriginOf(const sockaddr& address);

    class Doorkeeper;

private:
    std::unique_ptr<Doorkeeper> doorkeeper;
    MHD_Daemon* daemon = nullptr;
    uint16_t boundPort = 0;
};

}
