#pragma once

#include "engine/core/Random.h"
#include "engine/net/Transport.h"

#include <functional>
#include <map>

namespace Galeborne::Net {

/// What a `MemoryTransport` does to each datagram. Unequal delays reorder them.
struct NetworkConditions {
    double loss = 0;
    double duplication = 0;
    /// One way, in seconds: `delay` plus or minus up to `jitter`.
    double delay = 0;
    double jitter = 0;
};

/// A network inside the process, whose faults repeat from a seed. A socket is on the address that it was opened on, or
/// on 127.0.0.1 when that was any; all addresses share one set of ports.
class MemoryTransport final : public Transport, public std::enable_shared_from_this<MemoryTransport> {
public:
    MemoryTransport(std::uint64_t seed, std::function<double()> clock) : random(seed), clock(std::move(clock)) {}

    NetworkConditions Conditions;

    [[nodiscard]] std::unique_ptr<Socket> Open(const Address& local) override;
    /// Sends a datagram in any sender's name.
    void Post(const Address& from, std::uint16_t toPort, Bytes bytes);

private:
    class MemorySocket;

    struct Parcel {
        Address from;
        Buffer bytes;
    };

    RandomStream random;
    std::function<double()> clock;
    /// By port, then by time of arrival.
    std::map<std::uint16_t, std::multimap<double, Parcel>> inboxes;
    std::uint16_t lastFreePort = 0;
};

}
