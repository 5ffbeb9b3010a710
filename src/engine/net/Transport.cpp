/*
 * Gives the network code its UDP sockets and turns host names into addresses. Peers are held as 16
 * bytes whatever family they came by: FromSystem brings a system address into that form, and
 * ToSystem writes it back for the family of the socket. Callers get sockets through
 * Transport::Current, which prefers an installed transport over the built-in UDP one. Name lookup
 * stands apart from both and may run on its own thread, while the sockets never wait.
 */
#include "engine/net/Transport.h"

#include "engine/core/Log.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <thread>

namespace Galeborne::Net {

namespace {

constexpr std::array<std::uint8_t, 12> MappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
/// What arrives while a server works on a frame waits here; between frames it reads every few milliseconds. The
/// system may grant less.
constexpr int SocketBufferBytes = 4 << 20;

// Lets one buffer serve both families in the socket calls; `any.sa_family` tells which member
// holds the data.
union SystemAddress {
    sockaddr any;
    sockaddr_in v4;
    sockaddr_in6 v6;
};

// The four bytes are copied in network order as they stand, while the port is expected in host
// order.
Address FromV4(const in_addr& ip, std::uint16_t port) {
    Address address{.port = port};
    std::ranges::copy(MappedPrefix, address.ip.begin());
    std::memcpy(&address.ip[MappedPrefix.size()], &ip, sizeof ip);
    return address;
}

Address FromSystem(const SystemAddress& system) {
    if (system.any.sa_family == AF_INET) return FromV4(system.v4.sin_addr, ntohs(system.v4.sin_port));
    return {std::bit_cast<std::array<std::uint8_t, 16>>(system.v6.sin6_addr), ntohs(system.v6.sin6_port)};
}

class UdpSocket final : public Socket {
public:
    // A constructor that throws gets no destructor call, so the failure path closes the descriptor
    // itself. The error is built before that, because `close` may overwrite `errno`. If `socket`
    // failed, the options and `bind` are skipped and its `errno` is the one reported.
    explicit UdpSocket(const Address& local)
        : family(local.IsV4() ? AF_INET : AF_INET6),
          descriptor(socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        SetOption(SOL_SOCKET, SO_RCVBUF, SocketBufferBytes);
        SetOption(SOL_SOCKET, SO_SNDBUF, SocketBufferBytes);
        // Must come before `bind`. With it off, an IPv6 socket also serves IPv4 peers, which then
        // appear as mapped addresses.
        if (family == AF_INET6) SetOption(IPPROTO_IPV6, IPV6_V6ONLY, 0);

        const SystemAddress system = ToSystem(local);
        if (descriptor >= 0 && bind(descriptor, &system.any, AddressSize()) == 0) {
            // Port 0 lets the system pick a free port; a socket opened that way gets no warning.
            if (local.port != 0) WarnOfSmallBuffer();
            return;
        }
        const std::system_error error(errno, std::generic_category(),
                                      fmt::format("cannot use UDP port {} of {}", local.port, local.Host()));
        close(descriptor);
        throw std::runtime_error(error.what());
    }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket() override { close(descriptor); }

    void Send(const Address& to, Bytes bytes) override {
        const SystemAddress system = ToSystem(to);
        sendto(descriptor, bytes.data(), bytes.size(), 0, &system.any, AddressSize());
    }

    // Nothing waiting and a failed read both give null, so a caller can loop until null.
    std::optional<Datagram> Receive() override {
        SystemAddress from{};
        socklen_t size = sizeof from;
        // MSG_TRUNC returns the datagram's full length even when the buffer is shorter: one of
        // 1300 bytes reports 1300 against 1200 and is caught below.
        const ssize_t length = recvfrom(descriptor, buffer.data(), buffer.size(), MSG_TRUNC, &from.any, &size);
        if (length < 0) return std::nullopt;
        // An oversized datagram reads as an empty one, which nobody accepts.
        const auto kept = std::cmp_less_equal(length, buffer.size()) ? static_cast<std::size_t>(length) : 0;
        return Datagram{FromSystem(from), Bytes(buffer).first(kept)};
    }

    // Asks the system rather than remembering the requested port, since a socket opened with port
    // 0 learns its number only from `bind`.
    std::uint16_t Port() const override {
        SystemAddress local{};
        socklen_t size = sizeof local;
        getsockname(descriptor, &local.any, &size);
        return FromSystem(local).port;
    }

private:
    void SetOption(int level, int name, int value) const {
        if (descriptor >= 0) setsockopt(descriptor, level, name, &value, sizeof value);
    }

    void WarnOfSmallBuffer() const {
        int granted = 0;
        socklen_t size = sizeof granted;
        // `setsockopt` does not fail when the system caps the size, so the granted size has to be
        // read back.
        if (getsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &granted, &size) != 0 || granted >= SocketBufferBytes) return;
        Log::Warning("[NETWORK] The system grants only {} KiB for arriving datagrams, which a crowd or a flood can "
                     "overflow. For a public server: sysctl -w net.core.rmem_max={}",
                     granted / 1024, SocketBufferBytes);
    }

    socklen_t AddressSize() const { return family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6); }

    // On an IPv6 socket all 16 bytes go in unchanged, mapped IPv4 ones included; an IPv4 socket
    // takes only the last four.
    SystemAddress ToSystem(const Address& address) const {
        SystemAddress system{};
        if (family == AF_INET) {
            system.v4 = {AF_INET, htons(address.port), {}, {}};
            std::memcpy(&system.v4.sin_addr, &address.ip[MappedPrefix.size()], sizeof(in_addr));
        } else {
            system.v6 = {AF_INET6, htons(address.port), 0, std::bit_cast<in6_addr>(address.ip), 0};
        }
        return system;
    }

    // Declared before `descriptor`, whose initializer reads it: members are initialized in
    // declaration order.
    int family;
    int descriptor;
    std::array<std::uint8_t, MaxDatagramSize> buffer{};
};

class UdpTransport final : public Transport {
public:
    std::unique_ptr<Socket> Open(const Address& local) override { return std::make_unique<UdpSocket>(local); }
};

// Blocks until the name service answers. Any failure gives an empty list, the same as an unknown
// name.
std::vector<Address> LookUp(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    // Without a socket type the system may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &first) != 0) return {};

    std::vector<Address> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        SystemAddress system{};
        std::memcpy(&system, entry->ai_addr, std::min<std::size_t>(entry->ai_addrlen, sizeof system));
        addresses.push_back(FromSystem(system));
    }
    freeaddrinfo(first);
    return addresses;
}

// Null while UDP is in use.
std::shared_ptr<Transport> installed;

}

std::optional<Address> Address::Parse(const std::string& text, std::uint16_t port) {
    if (in_addr v4{}; inet_pton(AF_INET, text.c_str(), &v4) == 1) return FromV4(v4, port);
    if (Address v6{.port = port}; inet_pton(AF_INET6, text.c_str(), v6.ip.data()) == 1) return v6;
    return std::nullopt;
}

// Compares the first 12 bytes only; the last four are the IPv4 address itself.
bool Address::IsV4() const {
    return std::equal(MappedPrefix.begin(), MappedPrefix.end(), ip.begin());
}

std::string Address::Host() const {
    std::array<char, INET6_ADDRSTRLEN> text{};
    inet_ntop(IsV4() ? AF_INET : AF_INET6, &ip[IsV4() ? MappedPrefix.size() : 0], text.data(), text.size());
    return text.data();
}

Address Address::HostPart() const {
    Address host{ip, 0};
    // Bytes 0 to 7 are the /64. A mapped IPv4 address must be spared, as its first 8 bytes are
    // zero and clearing the rest would make all IPv4 hosts equal.
    if (!IsV4()) std::fill(host.ip.begin() + 8, host.ip.end(), 0);
    return host;
}

// The IPv4 wildcard keeps the mapped prefix, so a socket opened on it is an IPv4 one; 16 zero
// bytes are the IPv6 wildcard.
Address Address::Wildcard() const {
    return IsV4() ? FromV4({}, 0) : Address{};
}

Transport& Transport::Current() {
    static UdpTransport udp;
    return installed ? *installed : udp;
}

// Gives up its share of the former transport, so a reference taken from `Current` earlier may no
// longer be valid.
void Transport::Install(std::shared_ptr<Transport> transport) {
    installed = std::move(transport);
}

// The future of `std::async` would wait in its destructor, so a promise and a detached thread are
// used instead. The thread holds its own copies of the host and port, because the caller may have
// returned long before it ends.
std::future<std::vector<Address>> Transport::Resolve(const std::string& host, std::uint16_t port) {
    std::promise<std::vector<Address>> promise;
    auto addresses = promise.get_future();
    if (const auto numeric = Address::Parse(host, port))
        promise.set_value({*numeric});
    else // A name server may take seconds, and nobody must have to wait for one that was given up on.
        std::thread([=, promise = std::move(promise)]() mutable { promise.set_value(LookUp(host, port)); }).detach();
    return addresses;
}

}
