#pragma once

#include "engine/net/Bytes.h"

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>

namespace Galeborne::Net {

inline constexpr std::size_t MaxDatagramSize = 1200;

/// An IP address and a port. IPv4 is kept in its IPv6-mapped form.
struct Address {
    std::array<std::uint8_t, 16> ip{};
    std::uint16_t port = 0;

    /// Numeric addresses only.
    [[nodiscard]] static std::optional<Address> Parse(const std::string& text, std::uint16_t port);

    [[nodiscard]] bool IsV4() const;
    [[nodiscard]] std::string Host() const;
    /// The host that the server shares out among, without the port: an IPv4 address, or the /64 of an IPv6 one, which
    /// a single machine may have whole.
    [[nodiscard]] Address HostPart() const;
    /// Every interface and any free port, in this address's family.
    [[nodiscard]] Address Wildcard() const;

    auto operator<=>(const Address&) const = default;
};

struct Datagram {
    Address from;
    /// Valid until the socket's next `Receive`.
    Bytes bytes;
};

/// Sends and receives datagrams without ever blocking. What cannot be sent is lost like any other datagram.
class Socket {
public:
    virtual ~Socket() = default;
    virtual void Send(const Address& to, Bytes bytes) = 0;
    [[nodiscard]] virtual std::optional<Datagram> Receive() = 0;
    [[nodiscard]] virtual std::uint16_t Port() const = 0;
};

/// Where sockets come from: UDP, unless a test or simulation has installed a `MemoryTransport`.
class Transport {
public:
    virtual ~Transport() = default;

    [[nodiscard]] static Transport& Current();
    /// Null goes back to UDP.
    static void Install(std::shared_ptr<Transport> transport);

    /// Throws a `std::runtime_error` that names the cause.
    [[nodiscard]] virtual std::unique_ptr<Socket> Open(const Address& local) = 0;
    /// Ready at once for a numeric address; empty for an unknown name.
    [[nodiscard]] static std::future<std::vector<Address>> Resolve(const std::string& host, std::uint16_t port);
};

}
